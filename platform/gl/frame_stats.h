#pragma once
// What drawing one frame cost: draw calls issued and the CPU time spent walking the scene
// and submitting them (the GPU's own time is not in it).

namespace engine::gl {

struct FrameStats {
  int drawCalls = 0;
  int sceneObjects = 0;  // render components drawn in the 3D pass
  int uiElements = 0;    // images, texts and controls drawn on the UI pass
  int atlasUploads = 0;  // glyph atlas pages uploaded whole or in part (when they gained glyphs)
  double submitSeconds =
      0;  // CPU time of the game's thread from the frame's first GL call to the last one
};

}  // namespace engine::gl
