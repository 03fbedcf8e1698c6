/*
 * Draws a scene's draw list with instancing, one draw call per batch. submit() uploads the
 * instance records into one shared buffer, then draws terrain, opaque shapes and sprites, the sky
 * and last the translucent batches. pipelineFor() resolves a look to a shader program and raster
 * state, bind() sets them, and drawInstances() draws a mesh; programs, meshes and terrain are made
 * on first use and kept. State goes through cache_, which must match what GL has, and frame_ tells
 * which uniforms and terrain are current. A shader that cannot be read or compiled sets broken_,
 * after which later submit() calls draw nothing.
 */
#include "platform/gl/scene_pass.h"

#include "platform/gl/gl_api.h"

#include <cstddef>
#include <exception>

#include "platform/core/log.h"
#include "platform/gl/shader_files.h"
#include "platform/gl/vertex_layout.h"
#include "platform/render/shader_features.h"
#include "platform/render/terrain_mesh.h"

namespace engine::gl {

namespace {

using render::Instance;
using render::Look;
using render::MeshVertex;

// A terrain last drawn in frame 10 survives frame 310 and is let go at the end of frame 311.
constexpr uint64_t kKeepTerrainFrames = 300;
// These share programs_ with the scene variants, whose keys must be non-negative to stay apart
// from them.
constexpr int kSkyProgram = -1;
constexpr int kSunProgram = -2;

// Vertex inputs of the scene shaders (assets/shaders/scene.vert).
constexpr unsigned kVertexColorLocation = 7;

/// A pipeline's key: the program variant and the state bits that are not part of it.
int pipelineKey(const Look& look) {
  // The variant has to fit in the low five bits, 0 to 31, or it would run into the state bits. A
  // look that is translucent and two-sided adds 32 + 64 = 96 to its variant.
  return render::shaderVariant(look) | (look.translucent ? 32 : 0) | (look.twoSided ? 64 : 0) |
         (look.mirrored ? 128 : 0);
}

std::string describe(const Look& look) {
  // Indexed by the shading enum's value, so the words must keep that enum's order.
  static const char* shading[] = {"lit", "unlit", "water"};
  std::string s = shading[static_cast<int>(look.shading)];
  if (look.fog) s += ", fog";
  if (look.textured) s += ", textured";
  if (look.translucent) s += ", translucent";
  return s;
}

}  // namespace

ScenePass::ScenePass(PictureLibrary& pictures) : pictures_(pictures) {
  std::string error;
  // Reading stops at the first file that fails, and its error is the one logged. Compiling waits
  // until a program is first needed.
  if (!readShaderFile("scene.vert", sceneVertex_, error) ||
      !readShaderFile("scene.frag", sceneFragment_, error) ||
      !readShaderFile("sky.vert", skyVertex_, error) ||
      !readShaderFile("sky.frag", skyFragment_, error) ||
      !readShaderFile("sun.vert", sunVertex_, error) ||
      !readShaderFile("sun.frag", sunFragment_, error)) {
    fail(error);
    return;
  }
  instanceBuffer_ = GlHandle::create(GlHandle::Kind::Buffer);
  skyVao_ = GlHandle::create(GlHandle::Kind::VertexArray);  // no inputs: corners by gl_VertexID
}

ScenePass::~ScenePass() = default;

std::unique_ptr<Shader> ScenePass::compile(const std::string& name, const std::string& features,
                                           const std::string& vertex, const std::string& fragment) {
  try {
    return std::make_unique<Shader>(name.c_str(), glslSource(features, vertex).c_str(),
                                    glslSource(features, fragment).c_str());
  } catch (const std::exception& e) {
    fail(e.what());
    return nullptr;
  }
}

void ScenePass::fail(const std::string& message) {
  // Only the first failure is logged; nothing clears broken_ afterwards, so the pass stays off.
  if (broken_) return;
  broken_ = true;
  log::error("cannot draw the 3D scene: " + message);
}

ScenePass::Mesh ScenePass::upload(const render::MeshData& data, const std::vector<Color>* colors) {
  Mesh m;
  m.vao = GlHandle::create(GlHandle::Kind::VertexArray);
  // Bound through the cache so that it knows which vertex array is current; the attribute pointers
  // and the index buffer binding below are recorded in this vertex array.
  cache_.bindVertexArray(m.vao.id());
  m.vertices = GlHandle::create(GlHandle::Kind::Buffer);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  setVertexAttributes({{0, 3, offsetof(MeshVertex, position)},
                       {1, 3, offsetof(MeshVertex, normal)},
                       {2, 2, offsetof(MeshVertex, u)}},
                      sizeof(MeshVertex));
  if (colors) {
    m.colors = GlHandle::create(GlHandle::Kind::Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.colors.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors->size() * sizeof(Color)),
                 colors->data(), GL_STATIC_DRAW);
    setVertexAttributes({{kVertexColorLocation, 4, 0}}, sizeof(Color));
  }
  // The per-instance attributes come from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  setVertexAttributes({{3, 3, offsetof(Instance, position)},
                       {4, 4, offsetof(Instance, rotation)},
                       {5, 3, offsetof(Instance, scale)},
                       {6, 4, offsetof(Instance, color)}},
                      sizeof(Instance), true);
  m.indices = GlHandle::create(GlHandle::Kind::Buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(data.indices.size());
  return m;
}

ScenePass::Mesh& ScenePass::meshFor(render::MeshKey key) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  return meshes_.emplace(key, upload(render::meshFor(key), nullptr)).first->second;
}

// Finds the mesh by the grid's address but reuses it only while low and high are unchanged too;
// otherwise the mesh is built again. lastDrawn is stamped on each use, for the clean-up at the end
// of submit().
ScenePass::Terrain& ScenePass::terrainFor(const render::TerrainDraw& draw) {
  auto it = terrains_.find(draw.grid.get());
  if (it != terrains_.end() && it->second.grid == draw.grid && it->second.low == draw.low &&
      it->second.high == draw.high) {
    it->second.lastDrawn = frame_;
    return it->second;
  }
  // emplace() does not replace an existing entry, so the outdated one has to go first.
  if (it != terrains_.end()) terrains_.erase(it);
  const render::TerrainMesh t = render::terrainMesh(*draw.grid, draw.low, draw.high);
  Terrain terrain{draw.grid, upload(t.mesh, &t.colors), draw.low, draw.high, frame_};
  return terrains_.emplace(draw.grid.get(), std::move(terrain)).first->second;
}

// Looks in pipelines_ by the full key, then in programs_ by variant alone, so looks that differ
// only in the state bits share one compiled program. Returns null when the pass is broken or the
// compile has just failed.
const ScenePass::Pipeline* ScenePass::pipelineFor(const Look& look) {
  if (broken_) return nullptr;
  const int key = pipelineKey(look);
  if (auto it = pipelines_.find(key); it != pipelines_.end()) return &it->second;
  const int variant = render::shaderVariant(look);
  auto found = programs_.find(variant);
  if (found == programs_.end()) {
    Program p;
    p.shader = compile("scene (" + describe(look) + ")", render::shaderFeatures(look), sceneVertex_,
                       sceneFragment_);
    if (!p.shader) return nullptr;
    const Shader& s = *p.shader;
    p.viewProjection = s.uniform("viewProjection");
    p.cameraPosition = s.uniform("cameraPosition");
    p.lightDirection = s.uniform("lightDirection");
    p.lightColor = s.uniform("lightColor");
    p.ambient = s.uniform("ambient");
    p.fogColor = s.uniform("fogColor");
    p.fogRange = s.uniform("fogRange");
    p.time = s.uniform("time");
    p.picture = s.uniform("picture");
    found = programs_.emplace(variant, std::move(p)).first;
  }
  RasterState state;
  state.blend = look.translucent;
  // Without depth writes, a translucent surface cannot hide another that is drawn later.
  state.depthWrite = !look.translucent;
  state.cullBackFaces = !look.twoSided;
  state.mirrored = look.mirrored;
  // Pipelines point at their program inside programs_, so that container must not move its
  // elements as it grows.
  return &pipelines_.emplace(key, Pipeline{&found->second, state}).first->second;
}

void ScenePass::bind(const Pipeline& p, const render::SceneDrawList& list) {
  cache_.apply(p.state);
  Program& prog = *p.program;
  cache_.useProgram(prog.shader->id());
  // Uniform values stay with the program, so they are set once a frame, however many pipelines
  // share it.
  if (prog.frameSet == frame_) return;
  prog.frameSet = frame_;
  const Vec3 eye = list.view.eye, dir = list.light.direction, light = list.light.color,
             ambient = list.light.ambient, fog = list.fog.color;
  glUniformMatrix4fv(prog.viewProjection, 1, GL_FALSE, list.view.viewProjection.data());
  glUniform3f(prog.cameraPosition, eye.x, eye.y, eye.z);
  glUniform3f(prog.lightDirection, dir.x, dir.y, dir.z);
  glUniform3f(prog.lightColor, light.x, light.y, light.z);
  glUniform3f(prog.ambient, ambient.x, ambient.y, ambient.z);
  glUniform3f(prog.fogColor, fog.x, fog.y, fog.z);
  glUniform2f(prog.fogRange, list.fog.start, list.fog.end);
  glUniform1f(prog.time, list.time);
  // Texture unit 0, where cache_.bindTexture() puts the picture.
  glUniform1i(prog.picture, 0);
}

// Terrain records follow the list's own, which keeps each batch's first index valid. With 40
// instances and 2 terrains, the terrains are records 40 and 41, and submit() counts from there.
void ScenePass::uploadInstances(const render::SceneDrawList& list) {
  frameInstances_.assign(list.instances.begin(), list.instances.end());
  for (const render::TerrainDraw& t : list.terrain) frameInstances_.push_back(t.instance);
  if (frameInstances_.empty()) return;
  // Fresh storage first, then the data: written in place, storage of the same size the last
  // frame used would have to wait for whatever the driver still has queued with it.
  const auto bytes = static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(Instance));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, frameInstances_.data());
}

void ScenePass::drawInstances(Mesh& mesh, size_t first, size_t count) {
  if (!count) return;
  cache_.bindVertexArray(mesh.vao.id());
  // A mesh without a colour buffer has no array at this location, so the constant white set here
  // is what the shader reads.
  if (!mesh.colors) glVertexAttrib4f(kVertexColorLocation, 1, 1, 1, 1);
  // The draw call has no parameter for the first instance, so the attribute pointers move instead:
  // first = 12 starts them 12 * sizeof(Instance) bytes in. The pointers stay in the mesh's vertex
  // array, so they are set again only when first changes.
  if (mesh.instanceBase != first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    const size_t base = first * sizeof(Instance);
    setVertexAttributes({{3, 3, base + offsetof(Instance, position)},
                         {4, 4, base + offsetof(Instance, rotation)},
                         {5, 3, base + offsetof(Instance, scale)},
                         {6, 4, base + offsetof(Instance, color)}},
                        sizeof(Instance), true);
    mesh.instanceBase = first;
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  ++drawCalls_;
}

const ScenePass::Program* ScenePass::skyProgram(int key) {
  auto found = programs_.find(key);
  if (found != programs_.end()) return &found->second;
  const bool sky = key == kSkyProgram;
  Program p;
  p.shader = sky ? compile("sky", "", skyVertex_, skyFragment_)
                 : compile("sun", "", sunVertex_, sunFragment_);
  if (!p.shader) return nullptr;
  const Shader& s = *p.shader;
  p.inverseViewProjection = s.uniform("inverseViewProjection");
  p.sunDirection = s.uniform("sunDirection");
  if (sky) {
    p.skyTop = s.uniform("skyTop");
    p.skyHorizon = s.uniform("skyHorizon");
    p.fogColor = s.uniform("fogColor");
  } else {
    p.sunRect = s.uniform("rect");
  }
  return &programs_.emplace(key, std::move(p)).first->second;
}

void ScenePass::drawSky(const render::SceneDrawList& list, bool behindScene) {
  const Program* sky = skyProgram(kSkyProgram);
  const Program* sun = list.sky.sunShows ? skyProgram(kSunProgram) : nullptr;
  if (!sky) return;
  // Depth writes stay off only while the sky draws.
  RasterState state;
  // With no camera there is no scene to stand behind, so the test is off.
  state.depthTest = behindScene;
  // At the far plane the sky's depth equals the cleared 1.0, which GL_LESS would reject.
  state.depthLessEqual = true;
  state.depthWrite = false;
  state.cullBackFaces = false;  // one triangle over the window, whichever way it turns
  cache_.apply(state);
  cache_.useProgram(sky->shader->id());
  const Vec3 top = list.sky.top, horizon = list.sky.horizon, fog = list.fog.color,
             towardsSun = -list.light.direction;
  glUniformMatrix4fv(sky->inverseViewProjection, 1, GL_FALSE,
                     list.view.inverseViewProjection.data());
  glUniform3f(sky->skyTop, top.x, top.y, top.z);
  glUniform3f(sky->skyHorizon, horizon.x, horizon.y, horizon.z);
  glUniform3f(sky->fogColor, fog.x, fog.y, fog.z);
  glUniform3f(sky->sunDirection, towardsSun.x, towardsSun.y, towardsSun.z);
  cache_.bindVertexArray(skyVao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  if (!sun) return;
  // The disc adds its light, within the rectangle where it can show.
  state.blend = true;
  // Only blending differs from the sky's state, so this is one GL change. The blend function keeps
  // one minus source alpha of what is there, so it adds purely where the shader gives alpha 0.
  cache_.apply(state);
  cache_.useProgram(sun->shader->id());
  const render::DeviceRect& r = list.sky.sunRect;
  glUniformMatrix4fv(sun->inverseViewProjection, 1, GL_FALSE,
                     list.view.inverseViewProjection.data());
  glUniform4f(sun->sunRect, r.left, r.bottom, r.right, r.top);
  glUniform3f(sun->sunDirection, towardsSun.x, towardsSun.y, towardsSun.z);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++drawCalls_;
}

int ScenePass::submit(const render::SceneDrawList& list) {
  drawCalls_ = 0;
  if (broken_) return 0;
  ++frame_;
  cache_.forget();
  if (!list.view.hasCamera) {
    drawSky(list, false);
  } else {
    uploadInstances(list);
    // Terrain, then opaque shapes, then opaque sprites.
    size_t terrainInstance = list.instances.size();
    for (const render::TerrainDraw& t : list.terrain) {
      Look look;
      look.fog = t.fog;
      look.mirrored = t.mirrored;
      const Pipeline* p = pipelineFor(look);
      // A null pipeline means the pass broke, so the draws after it would get null as well.
      if (!p) break;
      bind(*p, list);
      drawInstances(terrainFor(t).mesh, terrainInstance++, 1);
    }
    for (const auto* batches : {&list.opaque, &list.opaqueSprites})
      for (const render::InstanceBatch& b : *batches) {
        const Pipeline* p = pipelineFor(b.look);
        if (!p) break;
        bind(*p, list);
        // get() runs first and may bind a texture itself while uploading; that is the one it
        // returns, so whether bindTexture() binds or skips, the right picture is current.
        if (b.look.textured) cache_.bindTexture(pictures_.get(b.picture).id);
        drawInstances(meshFor(b.mesh), b.first, b.count);
      }
    // Comes after the opaque things, so the depth test rejects sky pixels they cover, and before
    // the translucent ones, which write no depth and would be painted over.
    if (!broken_) drawSky(list, true);
    // Translucent things, far to near, without writing depth.
    for (const render::InstanceBatch& b : list.translucent) {
      const Pipeline* p = pipelineFor(b.look);
      if (!p) break;
      bind(*p, list);
      if (b.look.textured) cache_.bindTexture(pictures_.get(b.picture).id);
      drawInstances(meshFor(b.mesh), b.first, b.count);
    }
  }
  // Leave the state the other passes expect: no blending or culling, depth writes on.
  cache_.apply(RasterState{false, true, false, true, false, false});
  // Keeps an index buffer bound later from landing in the last mesh's vertex array.
  cache_.bindVertexArray(0);

  // Terrain meshes of grids no longer drawn are let go.
  for (auto it = terrains_.begin(); it != terrains_.end();) {
    if (frame_ - it->second.lastDrawn > kKeepTerrainFrames)
      it = terrains_.erase(it);
    else
      ++it;
  }
  return drawCalls_;
}

}  // namespace engine::gl
