#include "platform/gl/shader.h"

#include "platform/gl/gl_api.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::gl {

namespace {

/// Throws with the driver's message, naming the program, when a compile or link failed.
void check(const char* name, GLuint object, bool program) {
  GLint ok = 0;
  program ? glGetProgramiv(object, GL_LINK_STATUS, &ok)
          : glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
  if (ok) return;
  char log[2048] = {};
  program ? glGetProgramInfoLog(object, sizeof log, nullptr, log)
          : glGetShaderInfoLog(object, sizeof log, nullptr, log);
  program ? glDeleteProgram(object) : glDeleteShader(object);
  throw std::runtime_error(std::string("shader ") + name + ": " + log);
}

/// `source` with its "#version 330 core" line made this build's (gl_api.h).
std::string forThisGl(std::string source) {
  constexpr std::string_view kWritten = "#version 330 core";
  if (source.starts_with(kWritten)) source.replace(0, kWritten.size(), kShaderVersionLine);
  return source;
}

GLuint compile(const char* name, GLenum kind, const char* written) {
  const std::string text = forThisGl(written);
  const char* source = text.c_str();
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  check(name, s, false);
  return s;
}

}  // namespace

Shader::Shader(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  check(name, program, true);
  program_ = GlHandle::adopt(GlHandle::Kind::Program, program);
}

void Shader::use() const { glUseProgram(program_.id()); }

int Shader::uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }

}  // namespace engine::gl
