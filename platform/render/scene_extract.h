#pragma once
// Turns the running render components of an engine into the frame's SceneDrawList: the
// camera that draws (activeCamera), the first running light and environment, then every
// shape, sprite and height field the camera can see. Objects wholly behind the camera or
// beyond its far clip are left out; terrain is always kept.
//
// The extractor keeps its sorting room between frames, so a steady scene allocates nothing.
// It also keeps what it derived for each shape and sprite (world scale, bounds, mesh) with
// the world version of the transform it came from: a renderer whose object has not moved
// and whose own shape and size are as before costs a compare.

#include <compare>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/scene_draw_list.h"
#include "platform/render/shape_renderer.h"

namespace engine {
class Engine;
class Object;
class SpriteRenderer;
}  // namespace engine

namespace engine::render {

class SceneExtractor {
 public:
  /// Rebuilds `list` for a window of `width` x `height` pixels.
  void extract(const Engine& engine, int width, int height, SceneDrawList& list);

 private:
  struct Placed {
    float distance;  // eye to centre
    float reach;     // eye to the farthest the object may reach
    Instance instance;
  };
  struct Translucent {
    MeshKey mesh;
    const std::string* picture;
    Look look;
    float distance, reach;
    Instance instance;
  };
  struct OpaqueKey {
    MeshKey mesh;
    Shading shading;
    bool mirrored;
    auto operator<=>(const OpaqueKey&) const = default;
  };
  /// What a renderer's pose gave the last time it was derived. `renderer` and `serial` (of
  /// its object) tell a kept entry from a new renderer that took the same place.
  struct Derived {
    const void* renderer = nullptr;
    uint64_t serial = 0;
    uint64_t version = 0;
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 size;
    Vec3 centre, scale;
    Quat rotation;
    float radius = 0;
    MeshKey mesh{};
  };
  /// The entry at `index` of `kept`, derived again by `derive` unless it is still current.
  template <class Derive>
  static const Derived& current(std::vector<Derived>& kept, size_t index, const void* renderer,
                                const Object& object, PrimitiveShape shape, Vec3 size,
                                Derive&& derive);

  std::vector<Derived> shapes_, spriteShapes_;
  std::map<OpaqueKey, std::vector<Placed>> opaque_;
  std::map<std::string, std::vector<Placed>> sprites_;
  std::vector<Translucent> translucent_;
};

}  // namespace engine::render
