#pragma once
// A browser game controller (the Gamepad API's "standard" layout) by the names the desktop
// gives a controller's inputs (platform/input/keys.h: "Pad A" ..., "Pad LeftX" ...).

#include <string_view>

namespace engine::web {

/// The name of standard button `index`, or empty for one the game does not name (the
/// triggers, buttons 6 and 7, are analog: padTriggerName).
std::string_view padButtonName(int index);
/// The name of the analog trigger at standard button `index` (6 left, 7 right), or empty.
std::string_view padTriggerName(int index);
/// The name of standard axis `index` (0, 1 the left stick, 2, 3 the right), or empty.
std::string_view padAxisName(int index);
/// A standard axis' value as the game reads it: a dead zone of 0.15 around the middle, -1..1,
/// and up positive (the browser's sticks point down for positive y). Not finite: 0.
float padAxisValue(int index, double raw);

}  // namespace engine::web
