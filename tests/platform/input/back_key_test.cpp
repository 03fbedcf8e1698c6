// The back key: a press takes effect in the next frame's input phase, for one frame.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/component.h"
#include "platform/input/back_key.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using input_test::InputTest;

/// Records, for every frame step, whether the back key was down.
class BackWatcher : public engine::Component {
 public:
  // One entry per frame step since the component was added, oldest first.
  std::vector<bool> seen;
  void onFrame() override { seen.push_back(engine::input::backKeyDown(engine())); }
};

TEST_F(InputTest, BackKeyGoesDownInTheNextFrameForExactlyOneFrame) {
  auto& watcher = game->createObject("w").add<BackWatcher>();
  frames(2);
  engine::input::pressBackKey(*game);
  EXPECT_FALSE(engine::input::backKeyDown(*game)) << "not before the next frame";
  frames(3);
  // Frames 1 and 2 ran before the press, frame 3 sees it, and 4 and 5 show that it is not held.
  EXPECT_EQ(watcher.seen, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(InputTest, BackKeyPressedDuringAFrameStepIsSeenInTheFollowingFrame) {
  class Presser : public engine::Component {
   public:
    int frame = 0;
    std::vector<bool> seen;
    void onFrame() override {
      // Recorded before pressing, so the first entry would be false even if a press acted at once;
      // the second entry shows the delay.
      seen.push_back(engine::input::backKeyDown(engine()));
      if (++frame == 1) engine::input::pressBackKey(engine());
    }
  };
  auto& p = game->createObject("p").add<Presser>();
  frames(3);
  EXPECT_EQ(p.seen, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, AFreshEngineForgetsAQueuedBackKey) {
  engine::input::pressBackKey(*game);
  freshEngine();
  // The frame is needed: a queued press is not visible before one has run, so checking straight
  // away would prove nothing.
  frames(1);
  EXPECT_FALSE(engine::input::backKeyDown(*game));
}

TEST_F(InputTest, APressReachesOnlyItsOwnEngine) {
  engine::Engine other;
  engine::input::pressBackKey(other);
  // This engine runs first, so a queue shared by both would hand it the other's press.
  frames(1);
  other.frame(1.0 / 60.0);
  EXPECT_FALSE(engine::input::backKeyDown(*game));
  EXPECT_TRUE(engine::input::backKeyDown(other));
}

}  // namespace
