#pragma once
// A test engine (simulated clock, in-memory prefs, captured log) with its input service, a
// helper for UI objects and short ways to the engine's axes, mixer and input.

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/input/input_service.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace input_test {

class InputTest : public testing_support::EngineTest {
 protected:
  InputTest() { game->use<engine::InputService>(); }

  /// A UI object with a screen rectangle.
  engine::Object& uiObject(std::string name, float x, float y, float w, float h,
                           engine::Object* parent = nullptr) {
    engine::Object& o = game->createObject(std::move(name), parent);
    o.add<engine::RectTransform>(x, y, w, h);
    return o;
  }

  engine::Axes& axes() { return game->use<engine::Axes>(); }
  engine::AudioMixer& mixer() { return game->use<engine::AudioMixer>(); }
};

}  // namespace input_test
