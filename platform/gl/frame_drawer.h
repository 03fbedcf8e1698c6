#pragma once
// Draws one frame of the game into the current GL drawable: clears it, extracts the scene's
// draw list and submits it (the 3D pass), then builds the UI draw list and submits it on top
// (the UI pass), and closes the glyph atlas's frame. Both front ends own one: the desktop's
// window and the browser's canvas draw the same picture through it. Holds the pictures, the
// glyph atlas and both passes, so it needs the GL context for its whole life.
//
//   FrameDrawer drawer;                               // throws when it cannot be set up
//   FrameStats stats = drawer.draw(engine, width, height);

#include "platform/gl/frame_stats.h"
#include "platform/gl/pictures.h"
#include "platform/gl/scene_pass.h"
#include "platform/gl/ui_pass.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/scene_extract.h"
#include "platform/ui/ui_draw_list_builder.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class FrameDrawer {
 public:
  /// Lists the asset folder's pictures, opens the UI font and builds the UI program; throws
  /// std::runtime_error saying what could not be set up.
  FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  /// Draws `engine`'s current state over the whole `width` x `height` drawable; the figures
  /// of the frame (without its submit time, which is the caller's to measure).
  FrameStats draw(Engine& engine, int width, int height);

  /// The 3D scene's draw list of the last draw().
  const render::SceneDrawList& lastSceneList() const { return sceneList_; }

 private:
  // In the order they are made; they go in the reverse one (the passes before what they
  // draw from).
  PictureLibrary pictures_;
  GlyphAtlas glyphs_;
  UiDrawListBuilder uiList_;
  ScenePass scene_;
  UiPass ui_;
  render::SceneExtractor extractor_;
  render::SceneDrawList sceneList_;
};

}  // namespace engine::gl
