/*
 * Loads shader text from the asset folder and assembles it into a complete GLSL source.
 */
#include "platform/gl/shader_files.h"

#include "platform/data/file_text.h"
#include "platform/data/json_file.h"

namespace engine::gl {

namespace {
constexpr std::uintmax_t kMaxShaderBytes = 256u << 10;
}

// `text` is written only on success and `error` only on failure, so a failed read leaves the
// caller's old text intact.
bool readShaderFile(std::string_view file, std::string& text, std::string& error) {
  const std::string relative = "shaders/" + std::string(file);
  const std::string path = assetPath(relative);
  if (path.empty()) {
    error = relative + ": not a plain path inside the asset folder";
    return false;
  }
  FileText read = readFileText(path, kMaxShaderBytes);
  if (read.problem != FileProblem::None) {
    error = path + ": " + read.why;
    return false;
  }
  if (read.text.find_first_not_of(" \t\r\n") == std::string::npos) {
    error = path + ": the shader is empty";
    return false;
  }
  text = std::move(read.text);
  return true;
}

std::string glslSource(std::string_view features, std::string_view text) {
  std::string s = "#version 330 core\n";
  // `features` must be empty or end in a newline, or the #line directive would join its last line.
  // That directive makes the driver count from the file's own first line, however many defines
  // come before it.
  s += features;
  s += "#line 1\n";
  s += text;
  return s;
}

}  // namespace engine::gl
