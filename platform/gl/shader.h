#pragma once
// A linked GLSL program. Compile or link errors throw std::runtime_error with the driver's
// message, naming the program.

#include <string>

#include "platform/gl/gl_handle.h"

namespace engine::gl {

class Shader {
 public:
  Shader(const char* name, const char* vertexSource, const char* fragmentSource);

  void use() const;
  int uniform(const char* name) const;
  unsigned id() const { return program_.id(); }

 private:
  GlHandle program_;
};

}  // namespace engine::gl
