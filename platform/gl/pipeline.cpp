/*
 * Remembers the GL state last set and skips calls that would repeat it. This holds only while
 * changes to that state go through the cache; after other code has touched it, forget() must come
 * before the next call.
 */
#include "platform/gl/pipeline.h"

#include "platform/gl/gl_api.h"

#include "platform/render/view_matrix.h"

namespace engine::gl {

namespace {
void enable(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }
}  // namespace

void StateCache::forget() { known_ = programKnown_ = vaoKnown_ = textureKnown_ = false; }

void StateCache::apply(const RasterState& s) {
  // A mirrored instance reverses its triangles' winding, so the two flags are compared: when front
  // faces are clockwise, a mirrored one is drawn with GL_CCW.
  if (!known_ || s.mirrored != state_.mirrored)
    glFrontFace(render::kFrontFacesClockwise != s.mirrored ? GL_CW : GL_CCW), ++changes_;
  if (!known_) {
    // No RasterState field varies these two, so they are set once after forget(). They are not
    // counted; the first apply() adds six changes.
    glCullFace(GL_BACK);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (!known_ || s.blend != state_.blend) enable(GL_BLEND, s.blend), ++changes_;
  if (!known_ || s.depthTest != state_.depthTest) enable(GL_DEPTH_TEST, s.depthTest), ++changes_;
  if (!known_ || s.depthLessEqual != state_.depthLessEqual)
    glDepthFunc(s.depthLessEqual ? GL_LEQUAL : GL_LESS), ++changes_;
  if (!known_ || s.depthWrite != state_.depthWrite)
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE), ++changes_;
  if (!known_ || s.cullBackFaces != state_.cullBackFaces)
    enable(GL_CULL_FACE, s.cullBackFaces), ++changes_;
  state_ = s;
  known_ = true;
}

void StateCache::useProgram(unsigned program) {
  if (programKnown_ && program == program_) return;
  glUseProgram(program);
  program_ = program;
  programKnown_ = true;
  ++changes_;
}

void StateCache::bindVertexArray(unsigned vao) {
  if (vaoKnown_ && vao == vao_) return;
  glBindVertexArray(vao);
  vao_ = vao;
  vaoKnown_ = true;
  ++changes_;
}

void StateCache::bindTexture(unsigned texture) {
  if (textureKnown_ && texture == texture_) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  texture_ = texture;
  textureKnown_ = true;
  ++changes_;
}

}  // namespace engine::gl
