/*
 * Fills the draw list in stages: view, sky and light first, then a walk over each kind of renderer
 * that culls and sorts what it finds into bins, and last the batches. Shared instances are
 * appended only in that last stage, so each batch is one unbroken range; terrain carries its own
 * instance. Pose results are kept between frames by a renderer's place in the walk, while colours,
 * surfaces and distances are read afresh.
 */
#include "platform/render/scene_extract.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/height_field_renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace engine::render {

namespace {

/// Every running component of type T, in object creation order: the one place the drawing
/// side walks the scene for its components (the type's own list, nothing else is looked at).
template <class T, class F>
void eachRunning(const Engine& engine, F&& visit) {
  for (const T& t : engine.each<T>()) visit(t);
}

template <class T>
const T* firstRunning(const Engine& engine) {
  // Later components are still visited but ignored. Null means none is running, and callers then
  // fall back to defaults.
  const T* found = nullptr;
  eachRunning<T>(engine, [&](const T& t) {
    if (!found) found = &t;
  });
  return found;
}

/// The object's scale in the world, ignoring any shear from rotated parents.
Vec3 worldScale(const Object& o) {
  // Multiplies axis by axis up the parent chain: (2, 1, 1) under a parent of (1, 3, 1) gives (2,
  // 3, 1). Signs survive, which the mirrored tests rely on.
  Vec3 s = Vec3::one();
  for (const Object* p = &o; p; p = p->parent()) s = scale(s, p->transform().localScale());
  return s;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

/// A cheap visibility test against the camera: in front of it (allowing for the object's
/// size), nearer than the far clip and inside the view cone.
struct Culler {
  // forward must have unit length, as its dot product is taken as a distance. coneCos is the
  // cosine of the half angle from the view axis to a corner of the window.
  Vec3 eye, forward;
  float far, coneCos;
  bool visible(Vec3 centre, float radius) const {
    const Vec3 d = centre - eye;
    const float along = dot(d, forward);
    if (along < -radius || along > far + radius) return false;
    const float dist = d.length();
    // The eye is inside the sphere. This also catches dist = 0, which would break the divisions
    // below.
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
    // With a cone of 45 degrees and a centre 60 degrees off the axis, an angular radius of 20
    // gives cos 40 = 0.77, above 0.71, so it is seen; a radius of 10 gives cos 50 = 0.64 and it is
    // not.
    return cosA * cosR + sinA * sinR >= coneCos;
  }
};

Shading shadingOf(Surface s) {
  switch (s) {
    case Surface::Lit: return Shading::Lit;
    case Surface::Unlit: return Shading::Unlit;
    case Surface::Water: return Shading::Water;
  }
  return Shading::Lit;
}

bool nearToFar(const auto& a, const auto& b) { return a.distance < b.distance; }

}  // namespace

// The view, light, fog, sky and time are left alone, as extract writes them again. sunRect counts
// only while sunShows is true.
void SceneDrawList::clear() {
  instances.clear();
  terrain.clear();
  opaque.clear();
  opaqueSprites.clear();
  translucent.clear();
  objects = 0;
}

bool projectToWindow(const SceneView& view, Vec3 p, Vec2& window) {
  Vec3 device;
  // On failure window is left as it was. Device coordinates run from -1 to 1, so x = 0.5 in a
  // window 800 wide lands at pixel 600.
  if (!view.hasCamera || !toDevice(view.viewProjection, p, device)) return false;
  window = {(device.x * 0.5f + 0.5f) * static_cast<float>(view.width),
            (device.y * 0.5f + 0.5f) * static_cast<float>(view.height)};
  return true;
}

// Callers must count index up from 0 without gaps, because the list grows by one entry at most.
// The returned reference holds only until a later call grows the list. Whatever derive reads must
// be covered by the values compared here, or a change to it goes unnoticed; fields it doesn't set
// keep their old contents.
template <class Derive>
const SceneExtractor::Derived& SceneExtractor::current(std::vector<Derived>& kept, size_t index,
                                                       const void* renderer, const Object& object,
                                                       PrimitiveShape shape, Vec3 size,
                                                       Derive&& derive) {
  if (index == kept.size()) kept.emplace_back();
  Derived& e = kept[index];
  const uint64_t version = object.transform().worldVersion();
  if (e.renderer == renderer && e.serial == object.serial() && e.version == version &&
      e.shape == shape && e.size == size)
    return e;
  e.renderer = renderer;
  e.serial = object.serial();
  e.version = version;
  e.shape = shape;
  e.size = size;
  derive(e);
  return e;
}

void SceneExtractor::extract(const Engine& engine, int width, int height, SceneDrawList& list) {
  list.clear();
  // A window without area gets aspect 1, which avoids a division by zero.
  const float aspect =
      height > 0 && width > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Camera* camera = activeCamera(engine);
  Vec3 eye{};
  Quat view = Quat::identity();
  // Without a camera these values still give a usable matrix for the sky.
  float fov = 60, nearClip = 0.3f, farClip = 2000;
  if (camera) {
    eye = camera->object().transform().position();
    view = camera->object().transform().rotation();
    // The tangent of half the angle grows without bound towards 180 degrees, so the angle stops
    // short of it. Far is kept at least twice near so that the depth range can't be empty: near 5
    // and far 3 become 5 and 10.
    fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    nearClip = std::max(camera->nearClip, 0.001f);
    farClip = std::max(camera->farClip, nearClip * 2);
  }
  SceneView& v = list.view;
  v.hasCamera = camera != nullptr;
  v.eye = eye;
  v.viewProjection = multiply(projection(fov, aspect, nearClip, farClip), viewMatrix(eye, view));
  v.inverseViewProjection = inverse(v.viewProjection);
  v.width = width;
  v.height = height;

  const Environment defaults;
  const Environment* found = firstRunning<Environment>(engine);
  const Environment& env = found ? *found : defaults;
  list.sky.top = rgb(env.skyTop);
  list.sky.horizon = rgb(env.skyHorizon);
  list.fog = {rgb(env.fogColor), env.fogStart, env.fogEnd};
  const DirectionalLight defaultLight;
  const DirectionalLight* light = firstRunning<DirectionalLight>(engine);
  const DirectionalLight& sun = light ? *light : defaultLight;
  // The default light belongs to no object and so has no transform to take a direction from.
  list.light.direction =
      light ? light->object().transform().forward() : Vec3{0.3f, -0.8f, 0.5f}.normalized();
  list.light.color = rgb(sun.color) * sun.intensity;
  list.light.ambient = rgb(sun.ambient);
  // The light's direction points away from the sun, so it is negated here.
  list.sky.sunShows = sunDiscRect(v.viewProjection, -list.light.direction, list.sky.sunRect);
  list.time = static_cast<float>(engine.clock().realTime());
  if (!camera) return;

  const float fogStart = list.fog.start;
  const Vec3 forward = view * Vec3::forward();
  const float halfV = fov * kDegToRad * 0.5f;
  // At depth 1 the window's corner lies tan(halfV) * sqrt(1 + aspect^2) from the axis. For 60
  // degrees at 16:9 that is about 1.18, or 49.7 degrees, so the cone encloses the whole window.
  const float halfDiag = std::atan(std::tan(halfV) * std::sqrt(1 + aspect * aspect));
  const Culler cull{eye, forward, farClip, std::cos(std::min(halfDiag, kPi * 0.5f))};
  // Bins are emptied but not erased, so their vectors keep their room for the next frame.
  for (auto& [key, placed] : opaque_) placed.clear();
  for (auto& [key, placed] : sprites_) placed.clear();
  translucent_.clear();

  eachRunning<HeightFieldRenderer>(engine, [&](const HeightFieldRenderer& r) {
    const HeightGrid* g = r.grid.get();
    // A grid needs two points each way to have a surface. The size check also makes sure that
    // minmax_element below has heights to point at.
    if (!g || g->columns < 2 || g->rows < 2 ||
        g->heights.size() != static_cast<size_t>(g->columns) * static_cast<size_t>(g->rows))
      return;
    const Transform& t = r.object().transform();
    const Vec3 s = worldScale(r.object());
    const auto [lo, hi] = std::minmax_element(g->heights.begin(), g->heights.end());
    const Vec3 extent{static_cast<float>(g->columns - 1) * g->spacingX, *hi - *lo,
                      static_cast<float>(g->rows - 1) * g->spacingZ};
    // The grid starts at the object's origin and grows along +x and +z, so its centre is offset: 5
    // columns spaced 2 apart span 8 and have their middle at 4.
    const Vec3 middle{extent.x * 0.5f, (*hi + *lo) * 0.5f, extent.z * 0.5f};
    const float biggest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Vec3 centre = t.position() + t.rotation() * scale(middle, s);
    // An upper bound, using the largest scale on every axis. It only decides whether the terrain
    // needs fog.
    const float reach = distance(centre, eye) + 0.5f * extent.length() * biggest;
    list.terrain.push_back({r.grid,
                            r.color,
                            r.highColor,
                            {t.position(), t.rotation(), s, {1, 1, 1, 1}},
                            reach > fogStart,
                            s.x * s.y * s.z < 0});
    ++list.objects;
  });

  size_t index = 0;
  eachRunning<ShapeRenderer>(engine, [&](const ShapeRenderer& r) {
    // This runs before the visibility test so that culled shapes use up an index too. Otherwise
    // turning the camera would shift the later shapes to other entries and derive them all again.
    const Derived& d = current(shapes_, index++, &r, r.object(), r.shape, r.size, [&](Derived& e) {
      const Transform& t = r.object().transform();
      const Vec3 s = scale(worldScale(r.object()), r.size);
      // A sphere's size is its diameter in x; round shapes take x as their diameter.
      e.scale = r.shape == PrimitiveShape::Sphere  ? Vec3{s.x, s.x, s.x}
                : r.shape == PrimitiveShape::Plane ? Vec3{s.x, 1, s.z}
                : r.shape == PrimitiveShape::Box   ? s
                                                   : Vec3{s.x, s.y, s.x};
      e.centre = t.position();
      e.rotation = t.rotation();
      // Half the diagonal of the scaled unit box encloses every unit mesh, whichever way it is
      // turned.
      e.radius =
          0.5f * Vec3{std::fabs(e.scale.x), std::fabs(e.scale.y), std::fabs(e.scale.z)}.length();
      // The proportion is that of the final shape, object scale included: a capsule of size (1, 3,
      // 1) on an object scaled (1, 2, 1) has aspect 6. A width near zero falls back to 2 instead
      // of dividing.
      e.mesh = meshKey(r.shape, std::fabs(s.x) > 1e-6f ? std::fabs(s.y / s.x) : 2.0f);
    });
    if (!cull.visible(d.centre, d.radius)) return;
    // The colour comes straight from the renderer, so a fade shows without the pose being derived
    // again.
    const Instance inst{d.centre, d.rotation, d.scale, r.color};
    const float dist = distance(d.centre, eye);
    const Shading shading = shadingOf(r.surface);
    // An odd number of negative axes turns the faces round. It is part of the batch key because
    // one look applies to the whole batch.
    const bool mirrored = d.scale.x * d.scale.y * d.scale.z < 0;
    if (r.color.a < 0.999f || shading == Shading::Water)
      translucent_.push_back({d.mesh,
                              nullptr,
                              {shading, true, false, true, false, mirrored},
                              dist,
                              dist + d.radius,
                              inst});
    else
      opaque_[{d.mesh, shading, mirrored}].push_back({dist, dist + d.radius, inst});
    ++list.objects;
  });
  // Drops entries left over from renderers that have gone. If one went from the middle, those
  // after it move down a place, fail the compare once and are derived again.
  shapes_.resize(index);

  index = 0;
  eachRunning<SpriteRenderer>(engine, [&](const SpriteRenderer& r) {
    const Vec3 size{r.size.x, r.size.y, 1};
    const Derived& d = current(spriteShapes_, index++, &r, r.object(), PrimitiveShape::Plane, size,
                               [&](Derived& e) {
                                 const Transform& t = r.object().transform();
                                 const Vec3 ws = worldScale(r.object());
                                 e.scale = {r.size.x * ws.x, r.size.y * ws.y, 1};
                                 e.centre = t.position();
                                 e.rotation = t.rotation();
                                 // Half the quad's diagonal doesn't depend on rotation, so it also
                                 // holds for billboards.
                                 e.radius = 0.5f * std::hypot(e.scale.x, e.scale.y);
                               });
    if (!cull.visible(d.centre, d.radius)) return;
    // The camera's rotation is applied here, outside the kept entry, so a turning camera doesn't
    // make billboards stale.
    const Quat rot = r.billboard ? view : d.rotation;
    const Instance inst{d.centre, rot, d.scale, r.color};
    const float dist = distance(d.centre, eye);
    // A translucent entry keeps only a pointer to the sprite's name, which must stay valid until
    // the batches are built below.
    if (r.color.a < 0.999f)
      translucent_.push_back({kSpriteQuad,
                              &r.sprite,
                              {Shading::Unlit, true, true, true, true},
                              dist,
                              dist + d.radius,
                              inst});
    else
      sprites_[r.sprite].push_back({dist, dist + d.radius, inst});
    ++list.objects;
  });
  spriteShapes_.resize(index);

  // Opaque batches near to far, so hidden fragments fail the depth test before shading.
  auto append = [&](std::vector<Placed>& placed, std::vector<InstanceBatch>& out, MeshKey mesh,
                    const std::string& picture, Look look) {
    // Bins outlive the things that filled them, so an empty one must not produce a batch.
    if (placed.empty()) return;
    // A stable sort keeps things at equal distance in walk order, so they don't change places
    // between frames.
    std::stable_sort(placed.begin(), placed.end(), nearToFar<Placed, Placed>);
    InstanceBatch& b = out.emplace_back();
    b.mesh = mesh;
    b.picture = picture;
    b.first = list.instances.size();
    b.count = placed.size();
    // One instance reaching past the fog's start turns fog on for the batch: with a start of 100,
    // reaches of 40, 90 and 120 do so.
    look.fog = false;
    for (const Placed& p : placed) {
      look.fog = look.fog || p.reach > fogStart;
      list.instances.push_back(p.instance);
    }
    b.look = look;
  };
  static const std::string kNoPicture;
  for (auto& [key, placed] : opaque_)
    append(placed, list.opaque, key.mesh, kNoPicture,
           {key.shading, true, false, false, false, key.mirrored});
  for (auto& [picture, placed] : sprites_)
    append(placed, list.opaqueSprites, kSpriteQuad, picture,
           {Shading::Unlit, true, true, false, true});

  // Translucent things far to near; neighbours that look alike share a batch.
  std::stable_sort(
      translucent_.begin(), translucent_.end(),
      [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
  // Only direct neighbours are joined: the sequence A, B, A makes three batches, since merging
  // both A's would break the far to near order. Every entry was stored with fog set, so fog never
  // splits a run; the batch's own flag is worked out from the reaches. The first entry always
  // matches itself, so each pass moves on.
  for (size_t i = 0; i < translucent_.size();) {
    const Translucent& first = translucent_[i];
    InstanceBatch& b = list.translucent.emplace_back();
    b.mesh = first.mesh;
    b.picture = first.picture ? *first.picture : kNoPicture;
    b.look = first.look;
    b.look.fog = false;
    b.first = list.instances.size();
    size_t j = i;
    for (;
         j < translucent_.size() && translucent_[j].mesh == first.mesh &&
         translucent_[j].look == first.look &&
         (translucent_[j].picture == first.picture ||
          (translucent_[j].picture && first.picture && *translucent_[j].picture == *first.picture));
         ++j) {
      b.look.fog = b.look.fog || translucent_[j].reach > fogStart;
      list.instances.push_back(translucent_[j].instance);
    }
    b.count = j - i;
    i = j;
  }
}

}  // namespace engine::render
