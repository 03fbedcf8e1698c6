#pragma once
// The browser's keys by the names the desktop gives them (platform/input/keys.h spells them as
// SDL does: "Return", "Left Shift", "Up", "A"), so the controls file binds the same keys in
// the page. A key is named by its place on the keyboard (KeyboardEvent.code: "KeyA",
// "ArrowUp", "ShiftLeft"), so letters and digits do not change with Shift held.

#include <string_view>

namespace engine::web {

/// The desktop's name of the key at DOM `code`, or empty for a key the game has no name for
/// (the browser keeps those: F5, F12 ...).
std::string_view desktopKeyName(std::string_view code);

}  // namespace engine::web
