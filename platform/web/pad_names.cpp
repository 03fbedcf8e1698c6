#include "platform/web/pad_names.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::web {

namespace {
constexpr float kStickDeadZone = 0.15f;  // as the desktop's
constexpr std::array<std::string_view, 16> kButtons = {
    "Pad A",  "Pad B",    "Pad X",    "Pad Y",     "Pad LeftShoulder", "Pad RightShoulder",
    "",       "",         "Pad Back", "Pad Start", "",                 "",
    "Pad Up", "Pad Down", "Pad Left", "Pad Right"};
constexpr std::array<std::string_view, 4> kAxes = {"Pad LeftX", "Pad LeftY", "Pad RightX",
                                                   "Pad RightY"};
}  // namespace

std::string_view padButtonName(int index) {
  return index >= 0 && index < static_cast<int>(kButtons.size()) ? kButtons[index]
                                                                  : std::string_view{};
}

std::string_view padTriggerName(int index) {
  return index == 6 ? "Pad LeftTrigger" : index == 7 ? "Pad RightTrigger" : std::string_view{};
}

std::string_view padAxisName(int index) {
  return index >= 0 && index < static_cast<int>(kAxes.size()) ? kAxes[index] : std::string_view{};
}

float padAxisValue(int index, double raw) {
  if (!std::isfinite(raw)) return 0.0f;
  float v = std::clamp(static_cast<float>(raw), -1.0f, 1.0f);
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  return index == 1 || index == 3 ? -v : v;
}

}  // namespace engine::web
