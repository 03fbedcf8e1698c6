// The state cache sets only what differs from the last draw, and starts each frame knowing
// nothing (other passes change state between the 3D passes of two frames).

#include "platform/gl/pipeline.h"

#include <gtest/gtest.h>

#include "tests/platform/gl/window_fixture.h"

namespace {

using engine::gl::RasterState;
using engine::gl::StateCache;

class StateCacheTest : public window_test::WindowTest {};

TEST_F(StateCacheTest, OnlyWhatDiffersIsSetAndAForgottenCacheSetsEverythingOnce) {
  StateCache cache;
  const RasterState opaque;
  RasterState glass = opaque;
  glass.blend = true;
  glass.depthWrite = false;
  RasterState sky = opaque;
  sky.depthLessEqual = true;
  sky.depthWrite = false;
  sky.cullBackFaces = false;
  RasterState mirrored = opaque;
  mirrored.mirrored = true;

  cache.apply(opaque);
  const int first = cache.changes();
  EXPECT_GE(first, 6) << "the first state of a frame is set whole";
  struct Step {
    const char* what;
    const RasterState* state;
    int changes;
  };
  // The order matters, since each count is the difference from the row before. Glass to sky is 3:
  // blending goes off, the depth test and the culling change, while depth writes are already off
  // and cost nothing.
  const Step steps[] = {
      {"the same again", &opaque, 0}, {"blended, no depth writes", &glass, 2},
      {"the same again", &glass, 0},  {"the sky after glass", &sky, 3},
      {"back to opaque", &opaque, 3}, {"a mirrored batch", &mirrored, 1},
      {"back to opaque", &opaque, 1},
  };
  for (const Step& s : steps) {
    const int before = cache.changes();
    cache.apply(*s.state);
    EXPECT_EQ(cache.changes() - before, s.changes) << s.what;
  }
  for (unsigned program : {3u, 3u, 4u}) cache.useProgram(program);
  cache.bindVertexArray(0);
  cache.bindVertexArray(0);
  cache.bindTexture(0);
  cache.bindTexture(0);
  // Taken with opaque applied and program 4, vertex array 0 and texture 0 current, so repeating
  // those calls would add nothing without the forget().
  const int settled = cache.changes();
  cache.forget();
  cache.apply(opaque);
  cache.useProgram(4);
  cache.bindVertexArray(0);
  cache.bindTexture(0);
  // The 3 are the program, the vertex array and the texture. Binding 0 has to count here too, so a
  // forgotten binding must not be held as 0, or these calls would be skipped.
  EXPECT_EQ(cache.changes() - settled, first + 3) << "a forgotten cache sets everything again";
  cache.useProgram(0);
}

}  // namespace
