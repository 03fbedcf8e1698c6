#pragma once
// The UI pass: submits the frame's UI draw list (platform/ui/ui_draw_list.h) over the 3D
// picture, quads in the list's order, blended premultiplied. Quads are batched: one draw
// call per run that shares a texture and a clip. Pictures come from the library (without
// mipmaps), glyphs from the atlas's pages, each uploaded as a one-channel texture when it is
// first drawn and again, only its changed rows, when it has gained glyphs.
// The program is assets/shaders/ui.vert and ui.frag, GLSL for OpenGL 3.3 core and ES 3.00
// alike; a file that is missing or does not compile stops the set-up with one message
// naming it.

#include <memory>
#include <vector>

#include "platform/gl/frame_stats.h"
#include "platform/gl/gl_handle.h"
#include "platform/gl/pictures.h"
#include "platform/gl/pipeline.h"
#include "platform/gl/shader.h"
#include "platform/render/glyph_atlas.h"
#include "platform/ui/ui_draw_list.h"

namespace engine::gl {

class UiPass {
 public:
  UiPass(PictureLibrary& pictures, GlyphAtlas& glyphs);
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  void submit(const UiDrawList& list, int windowWidth, int windowHeight, FrameStats& stats);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Batch {
    unsigned texture = 0;
    bool coverage = false;
    UiClip clip;
    bool operator==(const Batch&) const = default;
  };
  void syncPages(FrameStats& stats);
  Batch batchOf(const UiQuad& q);
  /// Closes the batch under way: its vertices since the last close become one draw.
  void closeBatch();
  /// Uploads the frame's vertices once and draws each batch from its range of them (a buffer
  /// rewritten between draws makes a software renderer finish the queued draws first).
  void drawBatches(FrameStats& stats);

  PictureLibrary& pictures_;
  GlyphAtlas& glyphs_;
  std::unique_ptr<Shader> shader_;
  GlHandle vao_, vbo_;
  StateCache cache_;
  int windowSize_ = -1, coverage_ = -1;
  std::vector<Vertex> vertices_;
  std::vector<GlHandle> pages_;  // textures of the atlas pages
  uint64_t generation_ = 0;
  Batch batch_;
  size_t batchFirst_ = 0;
  struct Draw {
    Batch batch;
    size_t first, count;
  };
  std::vector<Draw> draws_;
};

}  // namespace engine::gl
