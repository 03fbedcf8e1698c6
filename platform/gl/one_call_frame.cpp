/*
 * Bakes a scene's draw list into one world-space vertex buffer in the constructor, then redraws
 * that buffer with a single call in draw(). The constructor reads and compiles the shader first
 * and stops with error_ set when that fails, leaving shader_ null and nothing baked. The view and
 * light direction are copied along with the geometry, so later frames show the scene as it stood
 * when baked. Both steps need the GL context to be current.
 */
#include "platform/gl/one_call_frame.h"

#include "platform/gl/gl_api.h"

#include <exception>
#include <map>
#include <vector>

#include "platform/gl/shader_files.h"
#include "platform/gl/vertex_layout.h"
#include "platform/render/meshes.h"
#include "platform/render/terrain_mesh.h"

namespace engine::gl {

namespace {

struct Baked {
  Vec3 position, normal, color;
};

// Appends one instance's triangles, a vertex per index, because the single draw call uses no index
// buffer. Normals take the inverse scale to stay perpendicular to stretched surfaces: with scale
// (2, 1, 1), normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0) before it is rotated and normalised. A
// scale of 0 gives inverse 0 instead of a division by zero.
void bake(const render::MeshData& mesh, const render::Instance& at, std::vector<Baked>& out) {
  const Vec3 s = at.scale;
  const Vec3 inverse{s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
  for (uint32_t i : mesh.indices) {
    const render::MeshVertex& v = mesh.vertices[i];
    out.push_back({at.position + at.rotation * scale(v.position, s),
                   (at.rotation * scale(v.normal, inverse)).normalized(),
                   {at.color.r, at.color.g, at.color.b}});
  }
}

}  // namespace

OneCallFrame::OneCallFrame(const render::SceneDrawList& list)
    : view_(list.view), lightDirection_(list.light.direction) {
  std::string vertex, fragment;
  if (!readShaderFile("limit.vert", vertex, error_) ||
      !readShaderFile("limit.frag", fragment, error_))
    return;
  try {
    shader_ = std::make_unique<Shader>("limit", glslSource("", vertex).c_str(),
                                       glslSource("", fragment).c_str());
  } catch (const std::exception& e) {
    error_ = e.what();
    return;
  }
  std::vector<Baked> baked;
  std::map<render::MeshKey, render::MeshData> meshes;
  // Each mesh is built once per key; references into a std::map stay valid as more are added.
  auto meshOf = [&](render::MeshKey key) -> const render::MeshData& {
    auto it = meshes.find(key);
    return it != meshes.end() ? it->second
                              : meshes.emplace(key, render::meshFor(key)).first->second;
  };
  // Translucent batches lose their alpha in bake() and are drawn as solid triangles.
  for (const auto* batches : {&list.opaque, &list.opaqueSprites, &list.translucent})
    for (const render::InstanceBatch& b : *batches)
      for (size_t i = b.first; i < b.first + b.count; ++i)
        bake(meshOf(b.mesh), list.instances[i], baked);
  for (const render::TerrainDraw& t : list.terrain)
    bake(render::terrainMesh(*t.grid, t.low, t.high).mesh, t.instance, baked);
  triangles_ = baked.size() / 3;
  vao_ = GlHandle::create(GlHandle::Kind::VertexArray);
  vertices_ = GlHandle::create(GlHandle::Kind::Buffer);
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(baked.size() * sizeof(Baked)), baked.data(),
               GL_STATIC_DRAW);
  setVertexAttributes({{0, 3, offsetof(Baked, position)},
                       {1, 3, offsetof(Baked, normal)},
                       {2, 3, offsetof(Baked, color)}},
                      sizeof(Baked));
  glBindVertexArray(0);
}

OneCallFrame::~OneCallFrame() = default;

void OneCallFrame::draw(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a shader the window is still cleared.
  if (!shader_) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(render::kFrontFacesClockwise ? GL_CW : GL_CCW);
  shader_->use();
  const Vec3 d = lightDirection_;
  glUniformMatrix4fv(shader_->uniform("viewProjection"), 1, GL_FALSE, view_.viewProjection.data());
  glUniform3f(shader_->uniform("lightDirection"), d.x, d.y, d.z);
  glBindVertexArray(vao_.id());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles_ * 3));
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine::gl
