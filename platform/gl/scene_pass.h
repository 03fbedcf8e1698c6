#pragma once
// The 3D pass: the sky, then every running render component the active camera sees, lit by
// the scene's directional light and faded into the fog with distance.
//   - Shapes are drawn instanced: one draw call per primitive kind for all opaque ones,
//     whatever their number; translucent shapes and water follow, far to near, with
//     neighbours of the same kind sharing a call.
//   - Terrain meshes are built once per height grid and kept while the grid is drawn.
//   - Sprites are textured quads, instanced per picture; billboards face the camera.
// Objects wholly behind the camera or beyond its far clip are skipped. Without a running
// camera only the sky is drawn, seen from the origin.

#include <map>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/gl/frame_stats.h"
#include "platform/gl/pictures.h"
#include "platform/gl/shader.h"

namespace engine {
class Engine;
struct HeightGrid;
}  // namespace engine

namespace engine::gl {

class ScenePass {
 public:
  explicit ScenePass(PictureLibrary& pictures);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  void draw(const Engine& engine, int windowWidth, int windowHeight, FrameStats& stats);

  /// Where the world point `p` appears in the last drawn frame, in window pixels from the
  /// lower left; false when it is behind the camera or no camera drew.
  bool project(Vec3 p, Vec2& window) const;

  /// One instance of a mesh: where it is and how it looks (matches the vertex layout).
  struct Instance {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    Color color;
    float surface;  // 0 lit, 1 unlit, 2 water
  };

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0, colors = 0;
    int indexCount = 0;
  };
  struct Terrain {
    std::shared_ptr<const HeightGrid> grid;
    Mesh mesh;
    Color low, high;
    uint64_t lastDrawn = 0;
  };
  Mesh& meshFor(int key);
  Mesh upload(const struct MeshData& data, const std::vector<Color>* colors);
  void destroy(Mesh& mesh);
  void drawInstances(const Mesh& mesh, const std::vector<Instance>& instances, FrameStats& stats);
  Terrain& terrainFor(const std::shared_ptr<const HeightGrid>& grid, Color low, Color high);

  PictureLibrary& pictures_;
  std::unique_ptr<Shader> shader_, cutout_, sky_;
  unsigned instanceBuffer_ = 0, skyVao_ = 0;
  std::map<int, Mesh> meshes_;  // by shape kind (and capsule proportions)
  std::map<const HeightGrid*, Terrain> terrains_;
  uint64_t frame_ = 0;
  float viewProjection_[16] = {};
  bool hasView_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::gl
