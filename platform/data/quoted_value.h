#pragma once
// A value from a data file as an error line quotes it: in double quotes, cut to at most
// kMaxQuotedChars characters with an ellipsis, so a 100 KB bad value gives a line a person
// can read (and a log that does not grow by the file's size).
//   quotedValue("tartan")       -> "\"tartan\""
//   quotedValue(100 KB of "a") -> the first 80 characters in quotes, an ellipsis before the
//                                 closing quote

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kMaxQuotedChars = 80;

/// `value` cut to kMaxQuotedChars characters (never inside a UTF-8 sequence), in quotes.
std::string quotedValue(std::string_view value);
/// `value` cut the same way, without quotes.
std::string shortened(std::string_view value);

}  // namespace engine
