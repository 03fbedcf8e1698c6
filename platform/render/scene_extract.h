#pragma once
// Turns the running render components of an engine into the frame's SceneDrawList: the
// camera that draws (activeCamera), the first running light and environment, then every
// shape, sprite and height field the camera can see. Objects wholly behind the camera or
// beyond its far clip are left out; terrain is always kept.
//
// The extractor keeps its sorting room between frames, so a steady scene allocates nothing.

#include <compare>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/scene_draw_list.h"

namespace engine {
class Engine;
}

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
  std::map<OpaqueKey, std::vector<Placed>> opaque_;
  std::map<std::string, std::vector<Placed>> sprites_;
  std::vector<Translucent> translucent_;
};

}  // namespace engine::render
