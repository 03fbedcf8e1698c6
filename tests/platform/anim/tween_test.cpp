// The tween runner: only running tweens advance, in the order they were made; finished ones
// are kept or disposed of as their auto-kill flag says, and handles follow them.

#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace {

using engine::Color;
using engine::SpriteRenderer;
using engine::Tweens;

constexpr double kQuarter = 0.25;  // exact in binary, so elapsed times add up exactly

class TweenRunner : public ::testing::Test {
 protected:
  TweenRunner() {
    engine::log::setEcho(false);
    Tweens::resetDefaults();
  }
  ~TweenRunner() override {
    Tweens::resetDefaults();
    engine::log::setEcho(true);
  }
  SpriteRenderer& sprite(const char* name) {
    auto& s = game.createObject(name).add<SpriteRenderer>();
    s.color = {1, 1, 1, 0};
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game.frame(kQuarter);
  }

  engine::Engine game;
  Tweens& tweens = Tweens::of(game);
};

TEST_F(TweenRunner, KeptFinishedTweensStayAliveWithoutAdvancingAndKilledOnesGo) {
  SpriteRenderer& a = sprite("a");
  SpriteRenderer& b = sprite("b");
  engine::TweenHandle shortOne = tweens.fade(a, 1.0f, 0.5f);  // auto-kill off: kept
  engine::TweenHandle longOne = tweens.fade(b, 1.0f, 2.0f);
  frames(2);
  EXPECT_TRUE(shortOne.alive());
  EXPECT_TRUE(shortOne.finished());
  EXPECT_FLOAT_EQ(a.color.a, 1.0f);
  a.color.a = 0.25f;  // a finished tween no longer writes its sprite
  frames(1);
  EXPECT_FLOAT_EQ(a.color.a, 0.25f);
  EXPECT_EQ(tweens.count(), 2u);
  EXPECT_EQ(tweens.runningCount(), 1u);

  shortOne.kill();
  EXPECT_FALSE(shortOne.alive());
  frames(1);
  EXPECT_EQ(tweens.count(), 1u);
  EXPECT_TRUE(longOne.alive());
  EXPECT_FALSE(longOne.finished());
  frames(4);
  EXPECT_TRUE(longOne.finished());
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenRunner, AutoKilledTweensGoWhenTheyFinishAndCallbacksStartTheNextInTheNextFrame) {
  Tweens::setDefaultAutoKill(true);
  SpriteRenderer& s = sprite("s");
  std::vector<double> completions;
  int started = 0;
  std::function<void()> again = [&] {
    completions.push_back(game.clock().time());
    if (++started < 3) tweens.fade(s, s.color.a > 0.5f ? 0.0f : 1.0f, 0.5f).onComplete(again);
  };
  engine::TweenHandle first = tweens.fade(s, 1.0f, 0.5f).onComplete(again);
  frames(12);
  EXPECT_FALSE(first.alive());
  // Each tween takes two frames of 0.25 s; one made by a callback is not advanced in the pass
  // that made it (else the second would finish at 0.75).
  EXPECT_EQ(completions, (std::vector<double>{0.5, 1.0, 1.5}));
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenRunner, ATweenWhoseSpriteIsDestroyedIsDisposedOfRunningOrKept) {
  struct Case {
    const char* what;
    int framesBefore;  // 0: destroyed while running; 3: after it finished (kept)
  };
  for (const Case& k : {Case{"running", 0}, Case{"finished and kept", 3}}) {
    SCOPED_TRACE(k.what);
    SpriteRenderer& s = sprite("gone");
    SpriteRenderer& other = sprite("stays");
    engine::TweenHandle h = tweens.color(s, Color{0, 0, 0, 1}, 0.5f);
    engine::TweenHandle o = tweens.color(other, Color{0, 0, 0, 1}, 0.5f);
    frames(k.framesBefore);
    game.destroy(s.object());
    frames(2);
    EXPECT_FALSE(h.alive());
    EXPECT_TRUE(o.alive());
    o.kill();
    frames(1);
    EXPECT_EQ(tweens.count(), 0u);
    game.destroy(other.object());
    frames(1);
  }
}

TEST_F(TweenRunner, HandlesFindTheirOwnTweenAmongMany) {
  std::vector<engine::TweenHandle> handles;
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 40; ++i) {
    sprites.push_back(&sprite("s"));
    handles.push_back(tweens.fade(*sprites.back(), 1.0f, 0.25f * static_cast<float>(1 + i % 4)));
  }
  for (size_t i = 0; i < handles.size(); i += 3) handles[i].kill();
  frames(2);  // 0.5 s: the tweens of 0.25 s and 0.5 s have finished
  for (size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(i);
    const bool killed = i % 3 == 0;
    EXPECT_EQ(handles[i].alive(), !killed);
    EXPECT_EQ(handles[i].finished(), !killed && i % 4 < 2);
    const float alpha = sprites[i]->color.a;
    if (killed)
      EXPECT_EQ(alpha, 0.0f);
    else if (i % 4 < 2)
      EXPECT_EQ(alpha, 1.0f);
    else
      EXPECT_TRUE(alpha > 0.0f && alpha < 1.0f) << alpha;
  }
}

}  // namespace
