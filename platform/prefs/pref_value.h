#pragma once
// One stored preference: the value together with its type. A write replaces both.

#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

}  // namespace engine
