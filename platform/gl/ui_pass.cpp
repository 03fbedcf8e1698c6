#include "platform/gl/ui_pass.h"

#include "platform/gl/gl_api.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/data/file_text.h"
#include "platform/data/json_file.h"

namespace engine::gl {

namespace {
// OpenGL 3.3 core's line; a GLSL ES 3.00 backend puts "#version 300 es" and a default
// precision there instead.
constexpr const char* kGlslPrefix = "#version 330 core\n";
}  // namespace

std::string shaderSource(const std::string& name) {
  const std::string path = assetPath("shaders/" + name);
  FileText file = readFileText(path, 1u << 20);
  if (file.problem != FileProblem::None)
    throw std::runtime_error(fmt::format("cannot read the shader {}: {}", path, file.why));
  return kGlslPrefix + file.text;
}

UiPass::UiPass(PictureLibrary& pictures, GlyphAtlas& glyphs)
    : pictures_(pictures), glyphs_(glyphs) {
  const std::string vertex = shaderSource("ui.vert"), fragment = shaderSource("ui.frag");
  shader_ = std::make_unique<Shader>("ui (assets/shaders/ui.vert, ui.frag)", vertex.c_str(),
                                     fragment.c_str());
  windowSize_ = shader_->uniform("windowSize");
  coverage_ = shader_->uniform("coverage");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiPass::syncPages(FrameStats& stats) {
  if (generation_ != glyphs_.generation()) {
    // The atlas started afresh: its old pages are gone.
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    pages_.clear();
    generation_ = glyphs_.generation();
  }
  const int side = GlyphAtlas::kPageSide;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = 0; i < glyphs_.pageCount(); ++i) {
    const GlyphAtlas::Page& page = glyphs_.page(i);
    if (i >= pages_.size()) {
      unsigned id = 0;
      glGenTextures(1, &id);
      glBindTexture(GL_TEXTURE_2D, id);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE,
                   page.pixels.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      pages_.push_back(id);
      ++stats.atlasUploads;
    } else if (page.dirty()) {
      glBindTexture(GL_TEXTURE_2D, pages_[i]);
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
      b.texture = q.page >= 0 && static_cast<size_t>(q.page) < pages_.size()
                      ? pages_[static_cast<size_t>(q.page)]
                      : 0;
      break;
  }
  return b;
}

void UiPass::submit(const UiDrawList& list, int windowWidth, int windowHeight, FrameStats& stats) {
  syncPages(stats);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_->use();
  glUniform2f(windowSize_, static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  batch_ = {};
  for (const UiQuad& q : list.quads) {
    const Batch b = batchOf(q);
    if (!b.texture) continue;
    if (!(b == batch_)) {
      flush(stats);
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
    vertices_.insert(vertices_.end(), {a, bl, e, a, e, d});
  }
  flush(stats);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  stats.uiElements += list.elements;
}

void UiPass::flush(FrameStats& stats) {
  if (vertices_.empty()) return;
  if (batch_.clip.on) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(batch_.clip.x, batch_.clip.y, batch_.clip.width, batch_.clip.height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindTexture(GL_TEXTURE_2D, batch_.texture);
  glUniform1f(coverage_, batch_.coverage ? 1.0f : 0.0f);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats.drawCalls;
  vertices_.clear();
}

}  // namespace engine::gl
