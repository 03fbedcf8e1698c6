/*
 * Maps a standard controller's button, trigger and axis numbers to the desktop's input names, and
 * raw axis readings to the values the game uses. The name lookups take any number and answer with
 * an empty view outside their range. Nothing here keeps state between calls.
 */
#include "platform/web/pad_names.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/input/pad_inputs.h"

namespace engine::web {

namespace {
constexpr float kStickDeadZone = 0.15f;  // as the desktop's
// The position is the button number, so the empty names must stay: they hold places 6, 7, 10 and
// 11, and without them kUp would not sit at 12.
constexpr std::array<std::string_view, 16> kButtons = {pad::kA,
                                                       pad::kB,
                                                       pad::kX,
                                                       pad::kY,
                                                       pad::kLeftShoulder,
                                                       pad::kRightShoulder,
                                                       "",
                                                       "",
                                                       pad::kBack,
                                                       pad::kStart,
                                                       "",
                                                       "",
                                                       pad::kUp,
                                                       pad::kDown,
                                                       pad::kLeft,
                                                       pad::kRight};
constexpr std::array<std::string_view, 4> kAxes = {pad::kLeftX, pad::kLeftY, pad::kRightX,
                                                   pad::kRightY};
}  // namespace

std::string_view padButtonName(int index) {
  return index >= 0 && index < static_cast<int>(kButtons.size()) ? kButtons[index]
                                                                 : std::string_view{};
}

std::string_view padTriggerName(int index) {
  return index == 6 ? pad::kLeftTrigger : index == 7 ? pad::kRightTrigger : std::string_view{};
}

std::string_view padAxisName(int index) {
  return index >= 0 && index < static_cast<int>(kAxes.size()) ? kAxes[index] : std::string_view{};
}

float padAxisValue(int index, double raw) {
  // NaN would slip through both the clamp and the dead-zone test, because its comparisons are
  // false.
  if (!std::isfinite(raw)) return 0.0f;
  float v = std::clamp(static_cast<float>(raw), -1.0f, 1.0f);
  // What lies outside the zone is not rescaled: 0.14 gives 0, while 0.2 stays 0.2.
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  // Axes 1 and 3 are the vertical ones: a raw -0.8 on axis 1 gives 0.8.
  return index == 1 || index == 3 ? -v : v;
}

}  // namespace engine::web
