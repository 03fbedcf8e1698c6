/*
 * Turns a browser key code into the desktop's name for the key. Letters and digits are worked out
 * from the last character of the code, and the other keys are looked up in a table of pairs. The
 * views returned look into constant text, so they stay valid after the caller's `code` is gone.
 */
#include "platform/web/dom_keys.h"

#include <array>
#include <utility>

namespace engine::web {

namespace {
using Pair = std::pair<std::string_view, std::string_view>;
// The browser's code comes first, the desktop's name second. Codes are compared exactly, case
// included.
constexpr std::array kNamed = {
    Pair{"Enter", "Return"},        Pair{"NumpadEnter", "Keypad Enter"},
    Pair{"Space", "Space"},         Pair{"Escape", "Escape"},
    Pair{"Backspace", "Backspace"}, Pair{"BrowserBack", "AC Back"},
    Pair{"Tab", "Tab"},             Pair{"ArrowUp", "Up"},
    Pair{"ArrowDown", "Down"},      Pair{"ArrowLeft", "Left"},
    Pair{"ArrowRight", "Right"},    Pair{"ShiftLeft", "Left Shift"},
    Pair{"ShiftRight", "Right Shift"}, Pair{"ControlLeft", "Left Ctrl"},
    Pair{"ControlRight", "Right Ctrl"}, Pair{"AltLeft", "Left Alt"},
    Pair{"AltRight", "Right Alt"},  Pair{"Minus", "-"},
    Pair{"Equal", "="},             Pair{"NumpadSubtract", "Keypad -"},
    Pair{"NumpadAdd", "Keypad +"},  Pair{"Numpad1", "Keypad 1"},
    Pair{"Numpad2", "Keypad 2"},    Pair{"Numpad3", "Keypad 3"},
    Pair{"Numpad4", "Keypad 4"},    Pair{"Numpad5", "Keypad 5"},
    Pair{"Numpad6", "Keypad 6"},    Pair{"Numpad7", "Keypad 7"},
    Pair{"Numpad8", "Keypad 8"},    Pair{"Numpad9", "Keypad 9"},
    Pair{"Numpad0", "Keypad 0"},    Pair{"Comma", ","},
    Pair{"Period", "."},            Pair{"Slash", "/"},
    Pair{"Home", "Home"},           Pair{"End", "End"},
    Pair{"PageUp", "PageUp"},       Pair{"PageDown", "PageDown"},
    Pair{"Delete", "Delete"},       Pair{"Insert", "Insert"},
};
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
}  // namespace

std::string_view desktopKeyName(std::string_view code) {
  // "KeyA".."KeyZ" -> "A".."Z"; "Digit0".."Digit9" -> "0".."9".
  if (code.size() == 4 && code.starts_with("Key")) {
    // "KeyQ" finds Q at 16 and returns the one-letter view there; "Key1" finds nothing and goes on
    // to the table.
    const auto at = kLetters.find(code[3]);
    if (at != std::string_view::npos) return kLetters.substr(at, 1);
  }
  // The length test makes code[5] a valid read.
  if (code.size() == 6 && code.starts_with("Digit")) {
    const auto at = kDigits.find(code[5]);
    if (at != std::string_view::npos) return kDigits.substr(at, 1);
  }
  for (const auto& [dom, desktop] : kNamed)
    if (dom == code) return desktop;
  // Callers tell an unknown key by the empty view.
  return {};
}

}  // namespace engine::web
