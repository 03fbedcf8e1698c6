#pragma once
// The part the real-scene fixtures share: a test engine with its input service and the
// game's three scenes registered, objects found by name or path as scripts find them, a
// button pressed as a player would, and a failure that names the errors logged when a
// scene's controller did not start.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/script/object_lookup.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"
#include "tests/platform/input/input_fixture.h"

namespace testing_support {

class SceneTest : public input_test::InputTest {
 protected:
  SceneTest() { scenes::registerGameScenes(*game); }

  engine::Object& object(std::string_view nameOrPath) {
    engine::script::Lookup found = engine::script::findObject(*game, nameOrPath);
    if (!found.object) throw std::runtime_error(found.error);
    return *found.object;
  }
  bool shown(std::string_view nameOrPath) { return object(nameOrPath).activeInHierarchy(); }
  /// Taps the button as a player would; fails the test when it cannot be pressed.
  void click(std::string_view nameOrPath) {
    engine::Button* button = object(nameOrPath).get<engine::Button>();
    ASSERT_NE(button, nullptr) << nameOrPath << " has no button";
    ASSERT_TRUE(button->click()) << nameOrPath << ": " << button->notClickableReason();
  }
  /// Fails the test: `what` did not start, with every error line logged so far.
  void failNotStarted(std::string_view what) {
    std::string errors;
    for (const engine::LogLine& line : logs.lines())
      if (line.kind == engine::LogKind::Error) errors += "\n  " + line.text;
    FAIL() << what << " did not start" << errors;
  }
};

}  // namespace testing_support
