#pragma once
// The submit side of drawing the 3D scene: a backend (OpenGL on the desktop, WebGL 2 in the
// browser) turns a SceneDrawList into GPU work. It knows no scene, component or game rule:
// everything it draws is in the list. It owns its GPU resources (meshes built from
// meshFor(key), terrain meshes built from the grids, programs, pictures) and keeps them
// between frames.
//
// Shaders are shared text under assets/shaders/ written in the common subset of GLSL 3.30
// core and GLSL ES 3.00: a backend puts its own "#version" line (and, for ES, the default
// precisions) in front, then its feature defines (see shader_features.h).

#include "platform/render/scene_draw_list.h"

namespace engine::render {

class SceneBackend {
 public:
  virtual ~SceneBackend() = default;
  /// Draws the list into the current frame; returns the draw calls issued.
  virtual int submit(const SceneDrawList& list) = 0;
};

}  // namespace engine::render
