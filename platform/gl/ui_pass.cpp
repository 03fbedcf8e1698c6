/*
 * Turns a UI draw list into runs of triangles and draws them in the list's order. submit first
 * brings the page textures level with the atlas, then gives each quad a batch of texture, coverage
 * and clip, and appends six vertices for it. A change of batch closes the run before it, and
 * drawBatches uploads the vertices together and draws the runs in sequence. The vertex array,
 * buffer and program that submit binds stay in force for drawBatches, which relies on them.
 */
#include "platform/gl/ui_pass.h"

#include "platform/gl/gl_api.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gl/shader_files.h"
#include "platform/gl/vertex_layout.h"

namespace engine::gl {

namespace {
/// Quads over the 3D picture in the list's order: blended premultiplied, neither depth-tested
/// nor culled (a turned quad may face either way). Without the depth test nothing is written
/// to depth, so its mask is left on.
constexpr RasterState kUiState{.blend = true,
                               .depthTest = false,
                               .depthLessEqual = false,
                               .depthWrite = true,
                               .cullBackFaces = false,
                               .mirrored = false};

/// The text of assets/shaders/`file`; throws std::runtime_error naming it when it cannot be
/// read.
std::string uiShaderSource(std::string_view file) {
  std::string text, error;
  if (!readShaderFile(file, text, error))
    throw std::runtime_error("cannot read the shader " + error);
  return glslSource("", text);
}
}  // namespace

UiPass::UiPass(PictureLibrary& pictures, GlyphAtlas& glyphs)
    : pictures_(pictures), glyphs_(glyphs) {
  const std::string vertex = uiShaderSource("ui.vert"), fragment = uiShaderSource("ui.frag");
  shader_ = std::make_unique<Shader>("ui (assets/shaders/ui.vert, ui.frag)", vertex.c_str(),
                                     fragment.c_str());
  windowSize_ = shader_->uniform("windowSize");
  coverage_ = shader_->uniform("coverage");
  vao_ = GlHandle::create(GlHandle::Kind::VertexArray);
  vbo_ = GlHandle::create(GlHandle::Kind::Buffer);
  // The vertex array records the buffer bound at the time of each attribute call, so both are
  // bound first. A vertex is eight floats, 32 bytes: position at 0, u and v at 8, colour at 16.
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  setVertexAttributes(
      {{0, 2, offsetof(Vertex, x)}, {1, 2, offsetof(Vertex, u)}, {2, 4, offsetof(Vertex, r)}},
      sizeof(Vertex));
  glBindVertexArray(0);
}

// Has to run before batchOf, which looks up glyph textures in pages_. Page i of the atlas is kept
// at index i, as pages are appended in ascending order.
void UiPass::syncPages(FrameStats& stats) {
  if (generation_ != glyphs_.generation()) {
    // The atlas started afresh: its old pages are gone.
    pages_.clear();
    generation_ = glyphs_.generation();
  }
  const int side = GlyphAtlas::kPageSide;
  // One byte a texel: rows follow each other with no padding, whatever the side.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = 0; i < glyphs_.pageCount(); ++i) {
    const GlyphAtlas::Page& page = glyphs_.page(i);
    if (i >= pages_.size()) {
      GlHandle texture = GlHandle::create(GlHandle::Kind::Texture);
      glBindTexture(GL_TEXTURE_2D, texture.id());
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE,
                   page.pixels.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      pages_.push_back(std::move(texture));
      ++stats.atlasUploads;
    } else if (page.dirty()) {
      glBindTexture(GL_TEXTURE_2D, pages_[i].id());
      // dirtyBottom is one past the last changed row: with dirtyTop 100 and dirtyBottom 140, 40
      // full rows go up, starting at byte 100 * side.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, side, page.dirtyBottom - page.dirtyTop,
                      GL_RED, GL_UNSIGNED_BYTE,
                      page.pixels.data() + static_cast<size_t>(page.dirtyTop) * side);
      ++stats.atlasUploads;
    }
    glyphs_.markUploaded(i);
  }
}

UiPass::Batch UiPass::batchOf(const UiQuad& q) {
  Batch b;
  b.clip = q.clip;
  switch (q.texture) {
    case UiTexture::Plain: b.texture = pictures_.white().id; break;
    case UiTexture::Picture: b.texture = pictures_.ui(q.picture).id; break;
    case UiTexture::Glyphs:
      b.coverage = true;
      // A page number outside pages_ yields texture 0, which makes submit skip the quad.
      b.texture = q.page >= 0 && static_cast<size_t>(q.page) < pages_.size()
                      ? pages_[static_cast<size_t>(q.page)].id()
                      : 0;
      break;
  }
  return b;
}

void UiPass::submit(const UiDrawList& list, int windowWidth, int windowHeight, FrameStats& stats) {
  syncPages(stats);
  // Other passes set state in between: this one starts from knowing nothing.
  cache_.forget();
  cache_.apply(kUiState);
  cache_.useProgram(shader_->id());
  glUniform2f(windowSize_, static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  cache_.bindVertexArray(vao_.id());
  // A vertex array does not remember this binding, and drawBatches needs it for glBufferData.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  // Texture 0 matches no quad that gets past the check below, so the first one drawn replaces this
  // batch; closing it adds nothing, as it has no vertices.
  batch_ = {};
  batchFirst_ = 0;
  vertices_.clear();
  draws_.clear();
  for (const UiQuad& q : list.quads) {
    const Batch b = batchOf(q);
    if (!b.texture) continue;
    if (!(b == batch_)) {
      closeBatch();
      batch_ = b;
    }
    const Color& c = q.color;
    auto vertex = [&](float x, float y, float u, float v) {
      return Vertex{x, y, u, v, c.r, c.g, c.b, c.a};
    };
    Vertex a, bl, d, e;  // lower left, lower right, upper left, upper right
    if (q.rotation != 0.0f) {
      // Turned about the centre; the window's scale is the same on both axes, so the
      // picture keeps its shape.
      const float cx = q.x + q.width * 0.5f, cy = q.y + q.height * 0.5f;
      // Positive angles turn counter-clockwise with y upwards: at 90 degrees the lower right
      // corner (hw, -hh) lands at (cx + hh, cy + hw).
      const float cs = std::cos(q.rotation * kDegToRad), sn = std::sin(q.rotation * kDegToRad);
      auto corner = [&](float dx, float dy, float u, float v) {
        return vertex(cx + dx * cs - dy * sn, cy + dx * sn + dy * cs, u, v);
      };
      const float hw = q.width * 0.5f, hh = q.height * 0.5f;
      a = corner(-hw, -hh, q.u0, q.v1);
      bl = corner(hw, -hh, q.u1, q.v1);
      d = corner(-hw, hh, q.u0, q.v0);
      e = corner(hw, hh, q.u1, q.v0);
    } else {
      const float x1 = q.x + q.width, y1 = q.y + q.height;
      a = vertex(q.x, q.y, q.u0, q.v1);
      bl = vertex(x1, q.y, q.u1, q.v1);
      d = vertex(q.x, y1, q.u0, q.v0);
      e = vertex(x1, y1, q.u1, q.v0);
    }
    // Two triangles sharing the diagonal from lower left to upper right; without an index buffer
    // those two corners are repeated.
    vertices_.insert(vertices_.end(), {a, bl, e, a, e, d});
  }
  // The last run has no following change to close it.
  closeBatch();
  drawBatches(stats);
  // A scissor left on would clip whatever is drawn or cleared next.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  stats.uiElements += list.elements;
}

// Two quads, then a new clip: their 12 vertices become a draw with first 0 and count 12, and
// batchFirst_ moves to 12. An empty run adds no draw.
void UiPass::closeBatch() {
  if (vertices_.size() > batchFirst_)
    draws_.push_back({batch_, batchFirst_, vertices_.size() - batchFirst_});
  batchFirst_ = vertices_.size();
}

void UiPass::drawBatches(FrameStats& stats) {
  if (draws_.empty()) return;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  for (const Draw& d : draws_) {
    if (d.batch.clip.on) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(d.batch.clip.x, d.batch.clip.y, d.batch.clip.width, d.batch.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    cache_.bindTexture(d.batch.texture);
    glUniform1f(coverage_, d.batch.coverage ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    ++stats.drawCalls;
  }
}

}  // namespace engine::gl
