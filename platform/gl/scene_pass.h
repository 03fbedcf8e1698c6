#pragma once
// The desktop backend's 3D pass: submits a SceneDrawList with OpenGL 3.3.
//   - Meshes are built once per key (render::meshFor) and kept; terrain meshes once per
//     height grid and kept while the grid is drawn.
//   - Each distinct look is a pipeline: a program variant compiled from the shared shader
//     files with its uniform locations resolved once, and its blend, depth and cull state;
//     only state that differs from the last draw is set.
//   - The sky is drawn after the opaque things, only where none of them is.
// A shader file that is missing or does not compile is reported in one error line; the 3D
// scene is then not drawn (the UI still is) and nothing else fails.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/gl_handle.h"
#include "platform/gl/pictures.h"
#include "platform/gl/pipeline.h"
#include "platform/gl/shader.h"
#include "platform/render/scene_backend.h"

namespace engine::gl {

class ScenePass : public render::SceneBackend {
 public:
  explicit ScenePass(PictureLibrary& pictures);
  ~ScenePass() override;
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  int submit(const render::SceneDrawList& list) override;

  /// False once a shader could not be read or built: nothing more is drawn.
  bool working() const { return !broken_; }
  /// Programs built so far (one a look drawn).
  size_t programCount() const { return programs_.size(); }

 private:
  struct Mesh {
    GlHandle vao, vertices, indices, colors;
    int indexCount = 0;
    size_t instanceBase = 0;  // the frame instance its instance inputs start at
  };
  struct Terrain {
    std::shared_ptr<const HeightGrid> grid;
    Mesh mesh;
    Color low, high;
    uint64_t lastDrawn = 0;
  };
  /// A program variant with the locations of its uniforms.
  struct Program {
    std::unique_ptr<Shader> shader;
    int viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1,
        ambient = -1, fogColor = -1, fogRange = -1, time = -1, picture = -1,
        inverseViewProjection = -1, skyTop = -1, skyHorizon = -1, sunDirection = -1, sunRect = -1;
    uint64_t frameSet = 0;  // the frame its per-frame uniforms were last set
  };
  struct Pipeline {
    Program* program = nullptr;
    RasterState state;
  };

  void fail(const std::string& message);
  /// The program `name` from the two texts after `features`; null (and the pass broken, with
  /// one line) when it does not compile.
  std::unique_ptr<Shader> compile(const std::string& name, const std::string& features,
                                  const std::string& vertex, const std::string& fragment);
  Mesh upload(const render::MeshData& data, const std::vector<Color>* colors);
  Mesh& meshFor(render::MeshKey key);
  Terrain& terrainFor(const render::TerrainDraw& draw);
  const Pipeline* pipelineFor(const render::Look& look);
  /// Sets the pipeline's state and program, and the program's per-frame uniforms once a frame.
  void bind(const Pipeline& p, const render::SceneDrawList& list);
  /// Uploads the frame's instances, the list's and then one per terrain, in one go: the
  /// draws then read their part of the one buffer, which is not written again this frame
  /// (rewriting a buffer a queued draw still reads makes a software renderer finish first).
  void uploadInstances(const render::SceneDrawList& list);
  /// Draws `count` instances of `mesh` from frame instance `first` on.
  void drawInstances(Mesh& mesh, size_t first, size_t count);
  void drawSky(const render::SceneDrawList& list, bool behindScene);
  /// The sky's program (kSkyProgram) or the sun disc's (kSunProgram), compiled on first use.
  const Program* skyProgram(int key);

  PictureLibrary& pictures_;
  std::string sceneVertex_, sceneFragment_, skyVertex_, skyFragment_, sunVertex_, sunFragment_;
  bool broken_ = false;
  GlHandle instanceBuffer_, skyVao_;
  std::vector<render::Instance> frameInstances_;
  std::map<render::MeshKey, Mesh> meshes_;
  std::map<const HeightGrid*, Terrain> terrains_;
  std::map<int, Program> programs_;  // by shader variant; -1 the sky, -2 the sun
  std::map<int, Pipeline> pipelines_;
  StateCache cache_;
  uint64_t frame_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine::gl
