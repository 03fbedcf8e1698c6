#pragma once
// Fixed-function state a draw needs (blending, depth, face culling) and a cache that sets
// only what differs from the last draw. The cache starts each frame knowing nothing (other
// passes change state in between), so the frame's first draw sets everything once.

namespace engine::gl {

struct RasterState {
  bool blend = false;  // premultiplied alpha over what is there
  bool depthTest = true;
  bool depthLessEqual = false;  // pass on equal depth too (the sky at the far plane)
  bool depthWrite = true;
  bool cullBackFaces = true;
  bool mirrored = false;  // front faces turn the other way on screen (a mirrored instance)
  bool operator==(const RasterState&) const = default;
};

class StateCache {
 public:
  /// Forgets what is set: the next calls set everything.
  void forget();
  void apply(const RasterState& s);
  void useProgram(unsigned program);
  void bindVertexArray(unsigned vao);
  void bindTexture(unsigned texture);  // on unit 0
  /// State changes made so far (for tests and the frame's figures).
  int changes() const { return changes_; }

 private:
  RasterState state_;
  bool known_ = false;
  unsigned program_ = 0, vao_ = 0, texture_ = 0;
  bool programKnown_ = false, vaoKnown_ = false, textureKnown_ = false;
  int changes_ = 0;
};

}  // namespace engine::gl
