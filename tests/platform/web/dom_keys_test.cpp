// The page's keys by the desktop's names: the places on the keyboard the browser reports
// become the names the controls file binds.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/input/controls.h"
#include "platform/web/dom_keys.h"

namespace {

using engine::web::desktopKeyName;

// The browser's key codes are looked up by desktopKeyName, which answers with the desktop's name
// or with an empty text for a code it does not know. Fixed pairs and near misses are checked
// first. The last test goes the other way: it takes the names bound in the controls file and
// searches for a code that yields each.
TEST(DomKeys, CodesBecomeTheDesktopsNames) {
  const struct {
    const char* code;
    const char* name;
  } cases[] = {
      {"KeyA", "A"},
      {"KeyZ", "Z"},
      {"Digit0", "0"},
      {"Digit9", "9"},
      {"Enter", "Return"},
      {"NumpadEnter", "Keypad Enter"},
      {"Space", "Space"},
      {"Escape", "Escape"},
      {"ArrowUp", "Up"},
      {"ArrowLeft", "Left"},
      {"ShiftLeft", "Left Shift"},
      {"ShiftRight", "Right Shift"},
      {"ControlLeft", "Left Ctrl"},
      {"Tab", "Tab"},
      {"Minus", "-"},
      {"Equal", "="},
      {"NumpadSubtract", "Keypad -"},
      {"NumpadAdd", "Keypad +"},
      {"Numpad3", "Keypad 3"},
      {"BrowserBack", "AC Back"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktopKeyName(c.code), c.name) << c.code;
}

// Several of these share a prefix with a good code: "KeyAB", "Keya" and "Digit10" fail unless
// exactly one capital letter or digit follows it.
TEST(DomKeys, KeysTheGameDoesNotNameStayTheBrowsers) {
  for (const char* code : {"F5", "F12", "", "Key", "KeyAB", "Keya", "Digit", "Digit10", "DigitX",
                           "MetaLeft", "enter", "Unidentified"})
    EXPECT_EQ(desktopKeyName(code), "") << '"' << code << '"';
}

// Every key the controls file binds can be pressed in the page.
TEST(DomKeys, EveryBoundKeyHasACode) {
  // The codes tried for names that are not a single letter or digit. Binding a key outside this
  // list fails the test until its code is added here.
  const std::string codes[] = {
      "Enter",      "NumpadEnter",    "Space",        "Escape",    "BrowserBack", "Backspace",
      "Tab",        "ArrowUp",        "ArrowDown",    "ArrowLeft", "ArrowRight",  "ShiftLeft",
      "ShiftRight", "ControlLeft",    "ControlRight", "AltLeft",   "AltRight",    "Minus",
      "Equal",      "NumpadSubtract", "NumpadAdd",    "Numpad0",   "Numpad1",     "Numpad2",
      "Numpad3",    "Numpad4",        "Numpad5",      "Numpad6",   "Numpad7",     "Numpad8",
      "Numpad9",    "Comma",          "Period",       "Slash"};
  auto pressable = [&](const std::string& name) {
    // "7" is tried as "Digit7" and "Q" as "KeyQ". A name like "-" is also one character but no
    // letter or digit, so it falls through to the list and is found by "Minus". The cast is needed
    // because isalnum is undefined for negative char values.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
      const std::string code =
          std::isdigit(static_cast<unsigned char>(name[0])) ? "Digit" + name : "Key" + name;
      return desktopKeyName(code) == name;
    }
    for (const std::string& code : codes)
      if (desktopKeyName(code) == name) return true;
    return false;
  };
  // Made before the controls, so that errors logged while they are constructed are counted.
  engine::LogCapture logs;
  engine::input::Controls controls;
  ASSERT_EQ(logs.errors(), 0u) << "the controls file is read whole";
  int bound = 0;
  for (const auto& bindings : controls.table().bindings)
    for (const std::string& name : bindings) {
      // Controller inputs share the table but have no key code.
      if (name.starts_with("Pad ")) continue;
      ++bound;
      EXPECT_TRUE(pressable(name)) << "no key in the page gives \"" << name << '"';
    }
  EXPECT_GT(bound, 0);  // the file was read
}

}  // namespace
