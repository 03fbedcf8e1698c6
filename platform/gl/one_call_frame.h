#pragma once
// What the machine allows for a frame's 3D scene: every triangle of a draw list baked once into
// one static buffer in world space, each vertex with its instance's colour, and drawn with ONE
// call (ambient and one directional light per fragment, back faces culled, depth test), after
// a clear. The shading is the standalone one-call limit program's, to the uniform: one light
// direction, the light's colours as constants. Benchmarks draw it beside the real frame, in
// the same window and sitting, and report the ratio.

#include <memory>
#include <string>

#include "platform/gl/gl_handle.h"
#include "platform/gl/shader.h"
#include "platform/render/scene_draw_list.h"

namespace engine::gl {

class OneCallFrame {
 public:
  /// Bakes `list`; check ok() (the shader files may be missing).
  explicit OneCallFrame(const render::SceneDrawList& list);
  ~OneCallFrame();

  bool ok() const { return shader_ != nullptr; }
  const std::string& error() const { return error_; }
  size_t triangles() const { return triangles_; }
  /// Clears the window and draws the triangles.
  void draw(int width, int height);

 private:
  std::unique_ptr<Shader> shader_;
  GlHandle vao_, vertices_;
  size_t triangles_ = 0;
  render::SceneView view_;
  Vec3 lightDirection_;  // the only light value the limit's shading takes
  std::string error_;
};

}  // namespace engine::gl
