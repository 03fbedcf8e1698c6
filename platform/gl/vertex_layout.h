#pragma once
// How a vertex buffer's fields feed a program's inputs: the one place a pass points
// attributes at a buffer.

#include <cstddef>
#include <initializer_list>

namespace engine::gl {

/// `components` floats at `offset` bytes into each record, fed to input `location`.
struct VertexAttribute {
  unsigned location;
  int components;
  size_t offset;
};

/// Points `attributes` of the bound vertex array at the buffer bound to GL_ARRAY_BUFFER,
/// records `stride` bytes apart, advancing once a vertex or, when `perInstance`, once an
/// instance.
void setVertexAttributes(std::initializer_list<VertexAttribute> attributes, size_t stride,
                         bool perInstance = false);

}  // namespace engine::gl
