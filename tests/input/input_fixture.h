#pragma once
// A test engine (simulated clock, in-memory prefs, captured log) with the input service
// installed and every class-wide input, audio and quit state reset before and after.

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/object.h"
#include "platform/device/quit.h"
#include "platform/input/axes.h"
#include "platform/input/input_service.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace input_test {

class InputTest : public testing_support::EngineTest {
 protected:
  InputTest() { resetAll(); }
  ~InputTest() override { resetAll(); }

  static void resetAll() {
    engine::resetInput();
    engine::Axes::reset();
    engine::resetAudio();
    engine::resetQuitRequest();
  }

  /// A UI object with a screen rectangle.
  engine::Object& uiObject(std::string name, float x, float y, float w, float h,
                           engine::Object* parent = nullptr) {
    engine::Object& o = game->createObject(std::move(name), parent);
    o.add<engine::RectTransform>(x, y, w, h);
    return o;
  }

  engine::InputService input{*game};
};

}  // namespace input_test
