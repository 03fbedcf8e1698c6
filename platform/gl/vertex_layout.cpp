/*
 * Describes a vertex buffer's records to OpenGL, one attribute at a time.
 */
#include "platform/gl/vertex_layout.h"

#include "platform/gl/gl_api.h"

#include <cstdint>

namespace engine::gl {

void setVertexAttributes(std::initializer_list<VertexAttribute> attributes, size_t stride,
                         bool perInstance) {
  for (const VertexAttribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    // With a buffer bound, GL reads the pointer argument as a byte offset, hence the cast.
    glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(a.offset)));
    // Setting 0 as well undoes a divisor left on this location earlier.
    glVertexAttribDivisor(a.location, perInstance ? 1 : 0);
  }
}

}  // namespace engine::gl
