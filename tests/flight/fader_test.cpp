// Fading panels on the real clock.

#include "flight/fader.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using Skylane::Fader;
using testing_support::EngineTest;

// Runs fades of one canvas group's alpha and counts how often their completion is called. This
// bare component hosts the routines. One form of FadeAlpha returns a routine for the test to
// start, while the other takes the container and starts the fade itself. A running fade moves
// alpha by speed times real time each frame, and calls the completion a frame after the target is
// reached.
class Container : public engine::Component {};

class FaderTest : public EngineTest {
 protected:
  FaderTest() {
    engine::Object& panel = game->createObject("Panel");
    group = &panel.add<engine::CanvasGroup>();
    container = &game->createObject("Owner").add<Container>();
  }

  engine::CanvasGroup* group = nullptr;
  Container* container = nullptr;
  int completions = 0;
  // The action captures the fixture, so the fades it is given to must not outlive the test.
  Fader::Action countCompletion() {
    return [this] { ++completions; };
  }
};

TEST_F(FaderTest, FadeAtItsTargetCompletesInsideTheStartingCall) {
  struct Case {
    float alpha;
    bool fadeIn;
  };
  // Values already past the target count as arrived and are not pulled back: 1.5 stays 1.5 on a
  // fade in. No frame runs here, so the completion must come from within startRoutine.
  for (Case c : {Case{1.0f, true}, Case{0.0f, false}, Case{1.5f, true}, Case{-0.2f, false}}) {
    completions = 0;
    group->alpha = c.alpha;
    container->startRoutine(Fader::FadeAlpha(*group, c.fadeIn, 1.0f, countCompletion()));
    EXPECT_EQ(completions, 1) << c.alpha;
    EXPECT_FLOAT_EQ(group->alpha, c.alpha);
  }
}

TEST_F(FaderTest, FullFadeTakesOneSecondPerUnitOfSpeedAndCompletesAFrameLater) {
  group->alpha = 0;
  container->startRoutine(Fader::FadeAlpha(*group, true, 1.0f, countCompletion()));
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);  // the first step takes no time
  // At speed 1 these frames bring alpha to about 59/60, just short of the target.
  frames(59, 1.0 / 60);
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_EQ(completions, 0);
  // Sixty steps of 1/60 s reach 1 up to rounding; the completion follows a frame later.
  const int more = framesUntil([&] { return completions > 0; }, 10, 1.0 / 60);
  // Two frames if the sixtieth step reaches 1, three if rounding leaves it just below and one more
  // step is needed.
  EXPECT_GE(more, 2);
  EXPECT_LE(more, 3);
  EXPECT_GE(group->alpha, 1.0f);
  EXPECT_LT(group->alpha, 1.0f + 1.0f / 60);
}

TEST_F(FaderTest, RunsOnTheRealClockWhileTheGameIsFrozen) {
  game->setTimeScale(0);
  group->alpha = 1;
  container->startRoutine(Fader::FadeAlpha(*group, false, 0.7f, countCompletion()));
  frames(30, 1.0 / 60);
  // Half a second at 0.7 takes off 0.35, though the time scale is 0.
  EXPECT_NEAR(group->alpha, 1.0f - 0.7f * 0.5f, 1e-4f);
  frames(60, 1.0 / 60);
  EXPECT_EQ(completions, 1);
  EXPECT_LE(group->alpha, 0.0f);
}

TEST_F(FaderTest, ALongFrameOvershootsWithoutClamping) {
  group->alpha = 0;
  container->startRoutine(Fader::FadeAlpha(*group, true, 0.7f, countCompletion()));
  frames(1, 2.0);  // longer than the maximum frame time: the real clock still moves 2 s
  EXPECT_NEAR(group->alpha, 1.4f, 1e-5f);
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(FaderTest, FirstFormChecksTheGroupsOwnActiveFlagOnly) {
  group->object().setActive(false);
  group->alpha = 1;
  // This form skips the fade altogether when the group's own flag is off: alpha stays put and the
  // completion is not called, so a caller cannot count on it.
  Fader::FadeAlpha(*container, *group, false, 1.0f, countCompletion());
  frames(120);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(completions, 0);

  // Own flag set but a parent hidden: the fade runs.
  group->object().setActive(true);
  engine::Object& hiddenParent = game->createObject("Hidden");
  hiddenParent.setActive(false);
  group->object().setParent(&hiddenParent);
  Fader::FadeAlpha(*container, *group, false, 1.0f, countCompletion());
  frames(70);
  EXPECT_EQ(completions, 1);
  EXPECT_LE(group->alpha, 0.0f);
}

TEST_F(FaderTest, StoppingTheContainerLeavesAlphaAndSkipsTheCompletion) {
  group->alpha = 0;
  Fader::FadeAlpha(*container, *group, true, 1.0f, countCompletion());
  frames(30);
  // Stopping drops the routine where it stands, without jumping to the target.
  container->stopAllRoutines();
  const float halfway = group->alpha;
  EXPECT_GT(halfway, 0.3f);
  frames(120);
  EXPECT_FLOAT_EQ(group->alpha, halfway);
  EXPECT_EQ(completions, 0);
}

// Each frame one fade adds what the other takes away, so alpha hovers around 0.5, neither reaches
// its target and neither completes.
TEST_F(FaderTest, OppositeFadesOnOneGroupCancelOut) {
  group->alpha = 0.5f;
  container->startRoutine(Fader::FadeAlpha(*group, true, 0.7f, countCompletion()));
  container->startRoutine(Fader::FadeAlpha(*group, false, 0.7f, countCompletion()));
  frames(120);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(completions, 0);
}

TEST_F(FaderTest, RoutineMadeNowStartsLaterAndAGoneGroupEndsIt) {
  group->alpha = 0;
  engine::Routine fade = Fader::FadeAlpha(*group, true, 1.0f, countCompletion());
  frames(10);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);  // not started yet
  game->destroy(group->object());
  // Lets the destruction take effect before the routine starts; from here on the group pointer
  // must not be used.
  frames(1);
  container->startRoutine(std::move(fade));
  frames(120);
  EXPECT_EQ(completions, 0);
}

// At speed 0 alpha would never reach its target, so the fade is turned down with one error line
// that names the group's object. A single error after ten frames shows it is not repeated each
// frame.
TEST_F(FaderTest, SpeedZeroIsRefused) {
  testing_support::expectErrorLine("Fader: a fade needs a speed above 0 (Panel)");
  group->alpha = 0;
  container->startRoutine(Fader::FadeAlpha(*group, true, 0.0f, countCompletion()));
  frames(10);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(logs.errors(), 1u);
}

}  // namespace
