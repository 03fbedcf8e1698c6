// Which camera draws the frame.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace {

TEST(ActiveCamera, HighestDepthAmongRunningCamerasFirstOnTies) {
  engine::Engine game;
  EXPECT_EQ(engine::activeCamera(game), nullptr);

  auto& a = game.createObject("A").add<engine::Camera>();
  auto& b = game.createObject("B").add<engine::Camera>();
  auto& c = game.createObject("C").add<engine::Camera>();
  a.depth = 1;
  b.depth = 1;
  c.depth = 5;
  game.frame(1.0 / 60);
  EXPECT_EQ(engine::activeCamera(game), &c);

  c.object().setActive(false);  // hiding the top camera hands the view down
  EXPECT_EQ(engine::activeCamera(game), &a);

  a.setEnabled(false);
  EXPECT_EQ(engine::activeCamera(game), &b);
}

}  // namespace
