#pragma once
// Script text as it can safely stand in a message on a terminal: valid UTF-8 is kept,
// control characters and bytes that are not valid UTF-8 are shown as \xNN, and text longer
// than `maxBytes` is cut there (at a character boundary) and ends in "...".

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::script {

inline constexpr size_t kMessageTextBytes = 200;

std::string displayText(std::string_view text, size_t maxBytes = kMessageTextBytes);

}  // namespace engine::script
