// The back key: a press takes effect in the next frame's input phase, for one frame.

#include <gtest/gtest.h>

#include <vector>

#include "input/input_fixture.h"
#include "platform/core/component.h"
#include "platform/input/back_key.h"

namespace {

using input_test::InputTest;

/// Records, for every frame step, whether the back key was down.
class BackWatcher : public engine::Component {
 public:
  std::vector<bool> seen;
  void onFrame() override { seen.push_back(engine::input::backKeyDown()); }
};

TEST_F(InputTest, BackKeyGoesDownInTheNextFrameForExactlyOneFrame) {
  auto& watcher = game->createObject("w").add<BackWatcher>();
  frames(2);
  engine::input::pressBackKey();
  EXPECT_FALSE(engine::input::backKeyDown()) << "not before the next frame";
  frames(3);
  EXPECT_EQ(watcher.seen, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(InputTest, BackKeyPressedDuringAFrameStepIsSeenInTheFollowingFrame) {
  class Presser : public engine::Component {
   public:
    int frame = 0;
    std::vector<bool> seen;
    void onFrame() override {
      seen.push_back(engine::input::backKeyDown());
      if (++frame == 1) engine::input::pressBackKey();
    }
  };
  auto& p = game->createObject("p").add<Presser>();
  frames(3);
  EXPECT_EQ(p.seen, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, ResetForgetsAQueuedBackKey) {
  engine::input::pressBackKey();
  engine::resetInput();
  frames(1);
  EXPECT_FALSE(engine::input::backKeyDown());
}

TEST_F(InputTest, WithoutAnInputServiceTheKeyNeverGoesDown) {
  game->removeService(input);
  engine::input::pressBackKey();
  frames(2);
  EXPECT_FALSE(engine::input::backKeyDown());
  game->addService(input);  // the fixture removes it again
}

}  // namespace
