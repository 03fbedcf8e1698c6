/*
 * Builds a GL program from two source texts: each is fitted to this build's version line and
 * compiled, then both are linked, and a failure at either stage is thrown with the driver's log.
 */
#include "platform/gl/shader.h"

#include "platform/gl/gl_api.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::gl {

namespace {
/// `source` with its "#version 330 core" line made this build's (gl_api.h).
std::string forThisGl(std::string source) {
  constexpr std::string_view kWritten = "#version 330 core";
  // Only an exact match at the very start is replaced; the newline after it stays, so line numbers
  // do not shift.
  if (source.starts_with(kWritten)) source.replace(0, kWritten.size(), kShaderVersionLine);
  return source;
}

GLuint compile(const char* name, GLenum kind, const char* written) {
  const std::string text = forThisGl(written);
  // `text` must outlive the glShaderSource call, which copies the characters; the null length
  // array means the source ends at its terminator.
  const char* source = text.c_str();
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader ") + name + ": " + log);
  }
  return s;
}
}  // namespace

Shader::Shader(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it: GL frees it once the program lets go of it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader ") + name + ": " + log);
  }
}

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

void Shader::use() const { glUseProgram(program_); }

// Gives -1 for a name the linked program does not use, and GL ignores values set at location -1.
int Shader::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine::gl
