/*
 * Creates, adopts, moves and deletes single OpenGL objects, with the stored kind choosing the
 * matching create or delete call and id 0 marking a handle that has nothing to delete.
 */
#include "platform/gl/gl_handle.h"

#include "platform/gl/gl_api.h"

#include <utility>

namespace engine::gl {

GlHandle GlHandle::create(Kind kind) {
  GLuint id = 0;
  switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &id); break;
    case Kind::VertexArray: glGenVertexArrays(1, &id); break;
    case Kind::Texture: glGenTextures(1, &id); break;
    case Kind::Program: id = glCreateProgram(); break;
  }
  return {kind, id};
}

GlHandle GlHandle::adopt(Kind kind, unsigned id) { return {kind, id}; }

GlHandle::~GlHandle() { release(); }

GlHandle::GlHandle(GlHandle&& o) noexcept : kind_(o.kind_), id_(std::exchange(o.id_, 0)) {}

GlHandle& GlHandle::operator=(GlHandle&& o) noexcept {
  if (this != &o) {
    // The old object goes while kind_ still names its type, since release() picks the delete call
    // by it; the self-check above keeps a self-move from deleting its own object.
    release();
    kind_ = o.kind_;
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void GlHandle::release() {
  if (!id_) return;
  switch (kind_) {
    case Kind::Buffer: glDeleteBuffers(1, &id_); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &id_); break;
    case Kind::Texture: glDeleteTextures(1, &id_); break;
    case Kind::Program: glDeleteProgram(id_); break;
  }
  id_ = 0;
}

}  // namespace engine::gl
