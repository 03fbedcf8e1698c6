#pragma once
// Shader text from the asset folder (assets/shaders/), shared with the browser backend:
// files hold no version line; this backend puts "#version 330 core" and the variant's
// feature defines in front.

#include <string>
#include <string_view>

namespace engine::gl {

/// The text of assets/shaders/`file`; false with `error` naming the file and what is wrong.
bool readShaderFile(std::string_view file, std::string& text, std::string& error);

/// The full source of a variant: this backend's version line, `features`, then `text`.
std::string glslSource(std::string_view features, std::string_view text);

}  // namespace engine::gl
