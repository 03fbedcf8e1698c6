/*
 * Maps a look to shader define lines and to a matching number; twoSided and mirrored affect
 * neither.
 */
#include "platform/render/shader_features.h"

namespace engine::render {

std::string shaderFeatures(const Look& look) {
  std::string s;
  switch (look.shading) {
    case Shading::Lit: s += "#define SHADE_LIT\n"; break;
    case Shading::Unlit: s += "#define SHADE_UNLIT\n"; break;
    case Shading::Water: s += "#define SHADE_WATER\n"; break;
  }
  if (look.fog) s += "#define FOG\n";
  if (look.textured) s += "#define TEXTURED\n";
  if (look.translucent || look.textured) s += "#define CUTOUT\n";
  return s;
}

// Shading fills the low two bits, so a fogged sprite is 1 + 4 + 8 + 16 = 29. Conditions here must
// match those in shaderFeatures.
int shaderVariant(const Look& look) {
  return static_cast<int>(look.shading) | (look.fog ? 4 : 0) | (look.textured ? 8 : 0) |
         (look.translucent || look.textured ? 16 : 0);
}

}  // namespace engine::render
