#pragma once
// The feature defines that pick a variant of the scene shaders (assets/shaders/scene.*) for
// a look: one of SHADE_LIT, SHADE_UNLIT, SHADE_WATER, and any of FOG, TEXTURED, CUTOUT
// (translucent looks drop see-through texels; opaque ones never discard, so a software
// renderer can reject hidden fragments before shading them). Every backend compiles the same
// variants from the same text.

#include <string>

#include "platform/render/scene_draw_list.h"

namespace engine::render {

/// "#define ...\n" lines for `look`, to follow the backend's version line.
std::string shaderFeatures(const Look& look);

/// A small number that tells the variants of `look` apart (for a backend's program table).
int shaderVariant(const Look& look);

}  // namespace engine::render
