#include "platform/gl/scene_pass.h"

#include "platform/gl/gl_api.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/core/engine.h"
#include "platform/core/height_grid.h"
#include "platform/core/object.h"
#include "platform/gl/meshes.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/height_field_renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace engine::gl {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iSurface;
layout(location = 8) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
flat out int vSurface;
vec3 rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vWorld = iPosition + rotate(iRotation, position * iScale);
  vec3 s = max(abs(iScale), vec3(1e-4)) * sign(iScale + vec3(1e-9));
  vNormal = rotate(iRotation, normal / s);
  vColor = iColor * vertexColor;
  vUv = uv;
  vSurface = int(iSurface + 0.5);
  gl_Position = viewProjection * vec4(vWorld, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
flat in int vSurface;
uniform vec3 cameraPosition;
uniform vec3 lightDirection;  // towards which the light shines
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 fogColor;
uniform vec2 fogRange;
uniform float time;
uniform int textured;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
  vec4 base = vColor;
  if (textured == 1) base *= texture(picture, vUv);
  CUTOUT
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(cameraPosition - vWorld);
  if (!gl_FrontFacing) n = -n;
  vec3 c;
  if (vSurface == 1) {
    c = base.rgb;
  } else if (vSurface == 2) {
    // Water: ripples that move, a sky-coloured sheen at grazing angles and a sun glint.
    float w = sin(vWorld.x * 0.35 + time * 1.3) + sin(vWorld.z * 0.27 - time * 1.1) +
              0.5 * sin((vWorld.x + vWorld.z) * 0.9 + time * 2.1);
    vec3 wn = normalize(vec3(0.08 * w, 1.0, 0.06 * w));
    float fresnel = pow(1.0 - max(dot(wn, toEye), 0.0), 3.0);
    float glint = pow(max(dot(reflect(lightDirection, wn), toEye), 0.0), 60.0);
    c = base.rgb * (ambient + lightColor * 0.6) + fogColor * fresnel * 0.5 + lightColor * glint;
    base.a = clamp(base.a + fresnel * 0.3, 0.0, 1.0);
  } else {
    float diffuse = max(dot(n, -lightDirection), 0.0);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.15;
    c = base.rgb * (ambient + lightColor * diffuse) + rim;
  }
  float d = length(cameraPosition - vWorld);
  float fog = clamp((d - fogRange.x) / max(fogRange.y - fogRange.x, 1e-3), 0.0, 1.0);
  c = mix(c, fogColor, fog);
  fragColor = vec4(c * base.a, base.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 inverseViewProjection;
uniform vec3 skyTop;
uniform vec3 skyHorizon;
uniform vec3 fogColor;
uniform vec3 sunDirection;  // towards the sun
out vec4 fragColor;
void main() {
  vec4 a = inverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 b = inverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = dir.y;
  vec3 c = up >= 0.0 ? mix(skyHorizon, skyTop, pow(up, 0.55)) : mix(skyHorizon, fogColor, clamp(-up * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, sunDirection), 0.0);
  c += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(c, 1.0);
}
)";

/// Column-major 4 x 4 matrices.
using Mat4 = std::array<float, 16>;

Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k)
        s += a[static_cast<size_t>(k * 4 + row)] * b[static_cast<size_t>(c * 4 + k)];
      r[static_cast<size_t>(c * 4 + row)] = s;
    }
  return r;
}

/// World to view: x right, y up, z forward (the engine's left-handed convention).
Mat4 viewMatrix(Vec3 eye, Quat rotation) {
  const Quat inv = rotation.inverse();
  const Vec3 x = inv * Vec3{1, 0, 0}, y = inv * Vec3{0, 1, 0}, z = inv * Vec3{0, 0, 1};
  const Vec3 t = inv * (-eye);
  return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
}

/// View to clip for a camera looking along +z; depth -1 at `near`, 1 at `far`.
Mat4 projection(float fovDegrees, float aspect, float near, float far) {
  const float f = 1.0f / std::tan(fovDegrees * kDegToRad * 0.5f);
  Mat4 m{};
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (far + near) / (far - near);
  m[11] = 1;
  m[14] = -2 * far * near / (far - near);
  return m;
}

Mat4 inverse(const Mat4& m) {
  Mat4 inv{};
  // Cofactor expansion (the classic one); matrices here are always invertible.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (std::fabs(det) < 1e-20f) return m;
  for (float& v : inv) v /= det;
  return inv;
}

/// The object's scale in the world, ignoring any shear from rotated parents.
Vec3 worldScale(const Object& o) {
  Vec3 s = Vec3::one();
  for (const Object* p = &o; p; p = p->parent()) s = scale(s, p->transform().localScale());
  return s;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

int meshKey(PrimitiveShape shape, float capsuleAspect) {
  const int kind = static_cast<int>(shape);
  if (shape != PrimitiveShape::Capsule) return kind;
  // Capsules of different proportions need their own caps; a quarter step is close enough.
  return kind + 16 * std::clamp(static_cast<int>(std::lround(capsuleAspect * 4)), 4, 400);
}

constexpr uint64_t kKeepTerrainFrames = 300;

/// A cheap visibility test against the camera: in front of it (allowing for the object's
/// size), nearer than the far clip and inside the view cone.
struct Culler {
  Vec3 eye, forward;
  float far, coneCos, coneSin;
  bool visible(Vec3 centre, float radius) const {
    const Vec3 d = centre - eye;
    const float along = dot(d, forward);
    if (along < -radius || along > far + radius) return false;
    const float dist = d.length();
    if (dist <= radius) return true;
    // Angle between the view axis and the centre, widened by the object's angular radius.
    const float cosA = along / dist;
    const float sinR = std::min(radius / dist, 1.0f);
    const float cosR = std::sqrt(1 - sinR * sinR);
    // A sphere that covers the view axis (a <= r) is seen, however wide it is: a long road
    // beside the camera has its centre far off the axis but its near end in front.
    if (cosA >= cosR) return true;
    // cos(a - r) >= cos(cone)  <=>  the sphere reaches into the cone.
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    return cosA * cosR + sinA * sinR >= coneCos;
  }
};

}  // namespace

ScenePass::ScenePass(PictureLibrary& pictures) : pictures_(pictures) {
  // Two programs from one source: opaque shapes and terrain never discard, so a software
  // renderer can reject hidden fragments before shading them; sprites and translucent
  // things drop their see-through texels.
  auto variant = [](const char* marker) {
    std::string source = kFragment;
    source.replace(source.find("CUTOUT"), 6, marker);
    return source;
  };
  shader_ = std::make_unique<Shader>("scene", kVertex, variant("").c_str());
  cutout_ = std::make_unique<Shader>("scene cutout", kVertex,
                                     variant("if (base.a < 0.01) discard;").c_str());
  sky_ = std::make_unique<Shader>("sky", kSkyVertex, kSkyFragment);
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &skyVao_);
}

ScenePass::~ScenePass() {
  for (auto& [key, m] : meshes_) destroy(m);
  for (auto& [key, t] : terrains_) destroy(t.mesh);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &skyVao_);
}

void ScenePass::destroy(Mesh& m) {
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  if (m.colors) glDeleteBuffers(1, &m.colors);
  glDeleteVertexArrays(1, &m.vao);
  m = {};
}

ScenePass::Mesh ScenePass::upload(const MeshData& data, const std::vector<Color>* colors) {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, u)));
  if (colors) {
    glGenBuffers(1, &m.colors);
    glBindBuffer(GL_ARRAY_BUFFER, m.colors);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors->size() * sizeof(Color)),
                 colors->data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
  }
  // The per-instance attributes come from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto istride = static_cast<GLsizei>(sizeof(Instance));
  auto instanceAttrib = [&](GLuint loc, GLint n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(loc, 1);
  };
  instanceAttrib(3, 3, offsetof(Instance, position));
  instanceAttrib(4, 4, offsetof(Instance, rotation));
  instanceAttrib(5, 3, offsetof(Instance, scale));
  instanceAttrib(6, 4, offsetof(Instance, color));
  instanceAttrib(7, 1, offsetof(Instance, surface));
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(data.indices.size());
  glBindVertexArray(0);
  return m;
}

ScenePass::Mesh& ScenePass::meshFor(int key) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  MeshData data;
  if (key == -1) {
    // The sprite quad: 1 x 1 in the x/y plane, facing -z (towards a camera looking at it).
    data.vertices = {{{-0.5f, -0.5f, 0}, {0, 0, -1}, 0, 1},
                     {{0.5f, -0.5f, 0}, {0, 0, -1}, 1, 1},
                     {{0.5f, 0.5f, 0}, {0, 0, -1}, 1, 0},
                     {{-0.5f, 0.5f, 0}, {0, 0, -1}, 0, 0}};
    data.indices = {0, 1, 2, 0, 2, 3};
  } else {
    const auto shape = static_cast<PrimitiveShape>(key % 16);
    data = primitiveMesh(shape, static_cast<float>(key / 16) / 4.0f);
  }
  return meshes_.emplace(key, upload(data, nullptr)).first->second;
}

ScenePass::Terrain& ScenePass::terrainFor(const std::shared_ptr<const HeightGrid>& grid, Color low,
                                          Color high) {
  auto it = terrains_.find(grid.get());
  if (it != terrains_.end() && it->second.grid == grid && it->second.low == low &&
      it->second.high == high) {
    it->second.lastDrawn = frame_;
    return it->second;
  }
  if (it != terrains_.end()) {
    destroy(it->second.mesh);
    terrains_.erase(it);
  }
  const HeightGrid& g = *grid;
  MeshData data;
  std::vector<Color> colors;
  const auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
  const float range = std::max(*hi - *lo, 1e-3f);
  auto h = [&](int c, int r) {
    c = std::clamp(c, 0, g.columns - 1);
    r = std::clamp(r, 0, g.rows - 1);
    return g
        .heights[static_cast<size_t>(r) * static_cast<size_t>(g.columns) + static_cast<size_t>(c)];
  };
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) {
      const float y = h(c, r);
      const Vec3 n = Vec3{(h(c - 1, r) - h(c + 1, r)) / (2 * g.spacingX), 1.0f,
                          (h(c, r - 1) - h(c, r + 1)) / (2 * g.spacingZ)}
                         .normalized();
      data.vertices.push_back(
          {{static_cast<float>(c) * g.spacingX, y, static_cast<float>(r) * g.spacingZ}, n, 0, 0});
      const float t = (y - *lo) / range;
      // Steep ground turns towards a rocky brown whatever its height.
      const float steep = clamp01((0.85f - n.y) * 3.0f);
      Color base{lerpUnclamped(low.r, high.r, t), lerpUnclamped(low.g, high.g, t),
                 lerpUnclamped(low.b, high.b, t), 1};
      colors.push_back({lerpUnclamped(base.r, 0.45f, steep * 0.6f),
                        lerpUnclamped(base.g, 0.38f, steep * 0.6f),
                        lerpUnclamped(base.b, 0.30f, steep * 0.6f), 1});
    }
  for (int r = 0; r + 1 < g.rows; ++r)
    for (int c = 0; c + 1 < g.columns; ++c) {
      const auto a = static_cast<uint32_t>(r * g.columns + c),
                 b = a + static_cast<uint32_t>(g.columns);
      data.indices.insert(data.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  Terrain t{grid, upload(data, &colors), low, high, frame_};
  return terrains_.emplace(grid.get(), std::move(t)).first->second;
}

void ScenePass::drawInstances(const Mesh& mesh, const std::vector<Instance>& instances,
                              FrameStats& stats) {
  if (instances.empty()) return;
  glBindVertexArray(mesh.vao);
  if (!mesh.colors) glVertexAttrib4f(8, 1, 1, 1, 1);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
               instances.data(), GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  ++stats.drawCalls;
}

bool ScenePass::project(Vec3 p, Vec2& window) const {
  if (!hasView_) return false;
  const float* m = viewProjection_;
  const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  if (w <= 1e-4f) return false;
  window = {(x / w * 0.5f + 0.5f) * static_cast<float>(width_),
            (y / w * 0.5f + 0.5f) * static_cast<float>(height_)};
  return true;
}

void ScenePass::draw(const Engine& engine, int windowWidth, int windowHeight, FrameStats& stats) {
  ++frame_;
  const float aspect =
      windowHeight > 0 ? static_cast<float>(windowWidth) / static_cast<float>(windowHeight) : 1.0f;
  const Camera* camera = activeCamera(engine);
  Vec3 eye{};
  Quat view = Quat::identity();
  float fov = 60, nearClip = 0.3f, farClip = 2000;
  if (camera) {
    eye = camera->object().transform().position();
    view = camera->object().transform().rotation();
    fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    nearClip = std::max(camera->nearClip, 0.001f);
    farClip = std::max(camera->farClip, nearClip * 2);
  }
  const Mat4 viewProjection =
      multiply(projection(fov, aspect, nearClip, farClip), viewMatrix(eye, view));
  std::copy(viewProjection.begin(), viewProjection.end(), viewProjection_);
  hasView_ = camera != nullptr;
  width_ = windowWidth;
  height_ = windowHeight;

  const Environment* env = engine.findFirst<Environment>();
  const Environment defaults;
  const Environment& sky = env ? *env : defaults;
  const DirectionalLight* light = engine.findFirst<DirectionalLight>();
  const DirectionalLight defaultLight;
  Vec3 lightDir =
      light ? light->object().transform().forward() : Vec3{0.3f, -0.8f, 0.5f}.normalized();
  const DirectionalLight& sun = light ? *light : defaultLight;

  // The sky: drawn after the opaque things, only where none of them is (the depth buffer
  // still holds its cleared far value there), so its pixels are shaded once.
  const Vec3 top = rgb(sky.skyTop), horizon = rgb(sky.skyHorizon), fog = rgb(sky.fogColor);
  auto drawSky = [&](bool behindScene) {
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (behindScene) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    sky_->use();
    glUniformMatrix4fv(sky_->uniform("inverseViewProjection"), 1, GL_FALSE,
                       inverse(viewProjection).data());
    glUniform3f(sky_->uniform("skyTop"), top.x, top.y, top.z);
    glUniform3f(sky_->uniform("skyHorizon"), horizon.x, horizon.y, horizon.z);
    glUniform3f(sky_->uniform("fogColor"), fog.x, fog.y, fog.z);
    glUniform3f(sky_->uniform("sunDirection"), -lightDir.x, -lightDir.y, -lightDir.z);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);  // depth writes stay off only while the sky draws
  };
  if (!camera) {
    drawSky(false);
    return;
  }

  // Gather what the camera sees.
  const Vec3 forward = view * Vec3::forward();
  const float halfV = fov * kDegToRad * 0.5f;
  const float halfDiag = std::atan(std::tan(halfV) * std::sqrt(1 + aspect * aspect));
  const Culler cull{eye, forward, farClip, std::cos(std::min(halfDiag, kPi * 0.5f)), 0};
  std::map<int, std::vector<Instance>> opaque;
  struct Translucent {
    int mesh;
    float distance;
    Instance instance;
    unsigned texture;
  };
  std::vector<Translucent> translucent;
  for (const ShapeRenderer* r : engine.findAll<ShapeRenderer>()) {
    const Transform& t = r->object().transform();
    const Vec3 s = scale(worldScale(r->object()), r->size);
    // A sphere's size is its diameter in x; round shapes take x as their diameter.
    const Vec3 drawScale = r->shape == PrimitiveShape::Sphere  ? Vec3{s.x, s.x, s.x}
                           : r->shape == PrimitiveShape::Plane ? Vec3{s.x, 1, s.z}
                           : r->shape == PrimitiveShape::Box   ? s
                                                               : Vec3{s.x, s.y, s.x};
    const Vec3 centre = t.position();
    const float radius =
        0.5f *
        Vec3{std::fabs(drawScale.x), std::fabs(drawScale.y), std::fabs(drawScale.z)}.length();
    if (!cull.visible(centre, radius)) continue;
    const float surface = static_cast<float>(static_cast<int>(r->surface));
    const Instance inst{centre, t.rotation(), drawScale, r->color, surface};
    const int key = meshKey(r->shape, std::fabs(s.x) > 1e-6f ? std::fabs(s.y / s.x) : 2.0f);
    if (r->color.a < 0.999f || r->surface == Surface::Water)
      translucent.push_back({key, distance(centre, eye), inst, 0});
    else
      opaque[key].push_back(inst);
    ++stats.sceneObjects;
  }
  std::map<unsigned, std::vector<Instance>> sprites;
  for (const SpriteRenderer* r : engine.findAll<SpriteRenderer>()) {
    const Transform& t = r->object().transform();
    const Vec3 ws = worldScale(r->object());
    const Vec3 s{r->size.x * ws.x, r->size.y * ws.y, 1};
    const Vec3 centre = t.position();
    if (!cull.visible(centre, 0.5f * std::hypot(s.x, s.y))) continue;
    const Quat rot = r->billboard ? view : t.rotation();
    const unsigned tex = pictures_.get(r->sprite).id;
    const Instance inst{centre, rot, s, r->color, 1.0f};
    if (r->color.a < 0.999f)
      translucent.push_back({-1, distance(centre, eye), inst, tex});
    else
      sprites[tex].push_back(inst);
    ++stats.sceneObjects;
  }

  const float k = sun.intensity;
  for (const Shader* program : {cutout_.get(), shader_.get()}) {
    program->use();
    glUniformMatrix4fv(program->uniform("viewProjection"), 1, GL_FALSE, viewProjection.data());
    glUniform3f(program->uniform("cameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(program->uniform("lightDirection"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(program->uniform("lightColor"), sun.color.r * k, sun.color.g * k, sun.color.b * k);
    glUniform3f(program->uniform("ambient"), sun.ambient.r, sun.ambient.g, sun.ambient.b);
    glUniform3f(program->uniform("fogColor"), fog.x, fog.y, fog.z);
    glUniform2f(program->uniform("fogRange"), sky.fogStart, sky.fogEnd);
    glUniform1f(program->uniform("time"), static_cast<float>(engine.clock().realTime()));
    glUniform1i(program->uniform("picture"), 0);
    glUniform1i(program->uniform("textured"), 0);
  }
  const int textured = cutout_->uniform("textured");
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);

  // Terrain, then opaque shapes, then opaque sprites.
  std::vector<Instance> one(1);
  for (const HeightFieldRenderer* r : engine.findAll<HeightFieldRenderer>()) {
    const HeightGrid* g = r->grid.get();
    if (!g || g->columns < 2 || g->rows < 2 ||
        g->heights.size() != static_cast<size_t>(g->columns) * static_cast<size_t>(g->rows))
      continue;
    const Transform& t = r->object().transform();
    Terrain& terrain = terrainFor(r->grid, r->color, r->highColor);
    one[0] = {t.position(), t.rotation(), worldScale(r->object()), {1, 1, 1, 1}, 0.0f};
    drawInstances(terrain.mesh, one, stats);
    ++stats.sceneObjects;
  }
  for (const auto& [key, list] : opaque) drawInstances(meshFor(key), list, stats);
  cutout_->use();
  if (!sprites.empty()) {
    glUniform1i(textured, 1);
    for (const auto& [tex, list] : sprites) {
      glBindTexture(GL_TEXTURE_2D, tex);
      drawInstances(meshFor(-1), list, stats);
    }
    glUniform1i(textured, 0);
  }
  drawSky(true);
  cutout_->use();

  // Translucent things, far to near, without writing depth.
  if (!translucent.empty()) {
    std::stable_sort(
        translucent.begin(), translucent.end(),
        [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::vector<Instance> run;
    for (size_t i = 0; i < translucent.size();) {
      const Translucent& first = translucent[i];
      run.clear();
      size_t j = i;
      for (; j < translucent.size() && translucent[j].mesh == first.mesh &&
             translucent[j].texture == first.texture;
           ++j)
        run.push_back(translucent[j].instance);
      glUniform1i(textured, first.mesh == -1 ? 1 : 0);
      if (first.mesh == -1) glBindTexture(GL_TEXTURE_2D, first.texture);
      drawInstances(meshFor(first.mesh), run, stats);
      i = j;
    }
    glUniform1i(textured, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);

  // Terrain meshes of grids no longer drawn are let go.
  for (auto it = terrains_.begin(); it != terrains_.end();) {
    if (frame_ - it->second.lastDrawn > kKeepTerrainFrames) {
      destroy(it->second.mesh);
      it = terrains_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
