#include "platform/gl/frame_drawer.h"

#include "platform/gl/gl_api.h"

#include "platform/core/engine.h"
#include "platform/data/json_file.h"

namespace engine::gl {

FrameDrawer::FrameDrawer()
    : pictures_(assetPath("pictures")),
      glyphs_(kUiFontFile),
      uiList_(glyphs_),
      scene_(pictures_),
      ui_(pictures_, glyphs_) {}

FrameStats FrameDrawer::draw(Engine& engine, int width, int height) {
  FrameStats stats;
  glViewport(0, 0, width, height);
  // A clear obeys the write masks and the scissor: whatever the last frame's passes left
  // switched off, this frame starts from a whole, empty colour and depth buffer. (A depth
  // buffer kept from the last frame hides every shape where it stood before, in black.)
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
#ifdef SKYHAUL_GLES  // OpenGL ES has only the float form
  glClearDepthf(1.0f);
#else
  glClearDepth(1.0);
#endif
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  extractor_.extract(engine, width, height, sceneList_);
  stats.drawCalls += scene_.submit(sceneList_);
  stats.sceneObjects += sceneList_.objects;
  const UiDrawList& list = uiList_.build(engine, width, height, [this](Vec3 at, Vec2& window) {
    return render::projectToWindow(sceneList_.view, at, window);
  });
  ui_.submit(list, width, height, stats);
  glyphs_.endFrame();
  return stats;
}

}  // namespace engine::gl
