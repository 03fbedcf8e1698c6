#pragma once
// A linked GLSL program. Compile or link errors throw std::runtime_error with the driver's
// message, naming the program.

#include <string>

namespace engine::gl {

class Shader {
 public:
  Shader(const char* name, const char* vertexSource, const char* fragmentSource);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  void use() const;
  int uniform(const char* name) const;
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
};

}  // namespace engine::gl
