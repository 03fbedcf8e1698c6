#pragma once
// What the 3D scene looks like this frame, as plain data for a backend to submit: the view,
// the light, the fog and the sky, then the draws in the order they go out:
//   terrain, opaque shapes (one batch per mesh and surface, each near to far), opaque
//   sprites (one batch per picture), the sky (only where nothing opaque stands), then the
//   translucent runs far to near (neighbours of the same mesh, picture and look share one).
// Nothing here is GPU state; lists are rebuilt each frame and keep their capacity. A backend
// implements SceneBackend (scene_backend.h) to draw them.

#include <cstddef>  // height_grid.h uses size_t
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/height_grid.h"
#include "platform/core/math.h"
#include "platform/render/meshes.h"
#include "platform/render/sun_disc.h"
#include "platform/render/view_matrix.h"

namespace engine::render {

/// One instance of a mesh: where it is and how it looks (the per-instance vertex layout).
struct Instance {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  Color color;
};

/// The shading a draw needs; a backend keeps one program per distinct look, so a draw pays
/// only for what it uses.
enum class Shading : uint8_t {
  Lit,    // the sun's diffuse light, the ambient light and a rim at grazing angles
  Unlit,  // its own colour
  Water,  // moving ripples, a sky sheen at grazing angles and a sun glint
};

struct Look {
  Shading shading = Shading::Lit;
  bool fog = true;           // something in the draw reaches past the fog's start
  bool textured = false;     // tinted by a picture (sprites)
  bool translucent = false;  // blended over what is behind, drops see-through texels
  bool twoSided = false;     // both faces drawn (sprites are cards)
  bool mirrored = false;     // scaled by -1 along one or three axes: its faces turn the other way
  bool operator==(const Look&) const = default;
};

/// `count` instances of one mesh from `first` on in the list's `instances`.
struct InstanceBatch {
  MeshKey mesh = 0;
  std::string picture;  // textured looks: the picture name, empty for a plain quad
  Look look;
  size_t first = 0, count = 0;
};

struct TerrainDraw {
  std::shared_ptr<const HeightGrid> grid;
  Color low, high;  // the colours of its lowest and highest points
  Instance instance;
  bool fog = true;
  bool mirrored = false;
};

struct SceneView {
  bool hasCamera = false;  // without one only the sky is drawn, seen from the origin
  Vec3 eye;
  Mat4 viewProjection{};
  Mat4 inverseViewProjection{};
  int width = 0, height = 0;  // the window, in pixels
};

struct SceneLight {
  Vec3 direction{0, -1, 0};  // the way the light shines
  Vec3 color{1, 1, 1};       // colour times intensity
  Vec3 ambient;
};

struct SceneFog {
  Vec3 color;
  float start = 0, end = 0;  // world units from the eye
};

struct SceneSky {
  Vec3 top, horizon;
  bool sunShows = false;  // some of the sun's disc is in view, within sunRect
  DeviceRect sunRect;
};

struct SceneDrawList {
  SceneView view;
  SceneLight light;
  SceneFog fog;
  SceneSky sky;
  float time = 0;  // real seconds, for the water's ripples

  std::vector<Instance> instances;  // every batch's, batch after batch
  std::vector<TerrainDraw> terrain;
  std::vector<InstanceBatch> opaque;
  std::vector<InstanceBatch> opaqueSprites;
  std::vector<InstanceBatch> translucent;
  int objects = 0;  // render components that made it into the lists

  /// Empties every list, keeping the room they had.
  void clear();
};

/// Where the world point `p` appears in the window of `view`, in pixels from the lower left;
/// false when it is behind the eye or no camera drew.
bool projectToWindow(const SceneView& view, Vec3 p, Vec2& window);

}  // namespace engine::render
