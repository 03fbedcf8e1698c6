// The running-light arrows of a level: one arrow lights at a time, 0 -> 1 -> 2 -> 0, each
// phase 0.8 s, from the level controller's two colours.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "cameras/direction_helper.h"
#include "platform/render/sprite_renderer.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

using engine::Color;

class DirectionMarkers : public GameplayTest {
 protected:
  void SetUp() override {
    openLevel(3);
    markers = object("DirectionArrows1").get<DirectionHelper>();
    ASSERT_NE(markers, nullptr);
    for (size_t i = 0; i < 3; ++i)
      arrows[i] = markers->object().child(i)->get<engine::SpriteRenderer>();
  }
  enum Look { Resting, Lighting, Lit };
  Look look(size_t i) const {
    const Color c = arrows[i]->color;
    if (c == GamePlay::instance->_defaultcolor) return Resting;
    const Color lit = GamePlay::instance->_color;
    if (std::abs(c.r - lit.r) + std::abs(c.g - lit.g) + std::abs(c.b - lit.b) +
            std::abs(c.a - lit.a) <
        1e-4f)
      return Lit;
    return Lighting;
  }
  std::array<Look, 3> looks() const { return {look(0), look(1), look(2)}; }
  DirectionHelper* markers = nullptr;
  std::array<engine::SpriteRenderer*, 3> arrows{};
};

TEST_F(DirectionMarkers, ArrowsLightInTurnEveryPointEightSeconds) {
  const GamePlay& g = level();
  ASSERT_NE(g._defaultcolor, g._color) << "the two colours must differ to be seen";
  // Two frames have run: the arrows started and arrow 0 is on its way to the lit colour.
  EXPECT_EQ(looks(), (std::array<Look, 3>{Lighting, Resting, Resting}));
  struct Step {
    double at;  // seconds since the first phase began
    std::array<Look, 3> looks;
  };
  // Each phase resets all three arrows, then the arrow just finished gets the last step of its
  // colour tween (started after its alpha tween, whose completion began the new phase): it
  // trails the running light, fully lit, until the phase after.
  const Step steps[] = {{0.4, {Lighting, Resting, Resting}},
                        {1.2, {Lit, Lighting, Resting}},
                        {2.0, {Resting, Lit, Lighting}},
                        {2.8, {Lighting, Resting, Lit}},
                        {3.6, {Lit, Lighting, Resting}}};
  double now = 2.0 / 60.0;
  for (const Step& s : steps) {  // sampled mid-phase: a frame's lag at a hand-over does not matter
    seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(looks(), s.looks) << "at " << s.at << " s";
  }
}

TEST_F(DirectionMarkers, LitArrowMovesFromTheRestingToTheLitColour) {
  seconds(0.4);
  const Color mid = arrows[0]->color;
  EXPECT_NE(mid, level()._defaultcolor);
  EXPECT_NE(mid, level()._color);
  seconds(0.38);  // just before the phase ends
  const Color late = arrows[0]->color;
  EXPECT_LT(std::abs(late.r - level()._color.r) + std::abs(late.g - level()._color.g) +
                std::abs(late.b - level()._color.b),
            std::abs(mid.r - level()._color.r) + std::abs(mid.g - level()._color.g) +
                std::abs(mid.b - level()._color.b));
  EXPECT_NEAR(late.a, 1.0f, 0.05f);
}

TEST_F(DirectionMarkers, NewColoursArePickedUpAtTheNextPhase) {
  seconds(0.4);
  const Color before = level()._defaultcolor;
  const Color newRest{0.1f, 0.2f, 0.3f, 0.5f};
  level()._defaultcolor = newRest;
  seconds(0.1);
  EXPECT_EQ(arrows[2]->color, before) << "not before the next phase";
  seconds(0.7);  // 1.2 s: into arrow 1's phase
  EXPECT_EQ(arrows[2]->color, newRest);
}

TEST_F(DirectionMarkers, PausedArrowsStandStill) {
  seconds(0.4);
  game->setTimeScale(0);
  const Color held = arrows[0]->color;
  seconds(3);
  EXPECT_EQ(arrows[0]->color, held);
  EXPECT_EQ(looks(), (std::array<Look, 3>{Lighting, Resting, Resting}));
}

}  // namespace
}  // namespace gameplay_test
