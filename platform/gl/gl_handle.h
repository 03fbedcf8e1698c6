#pragma once
// Owners of OpenGL objects: each handle creates its object and deletes it when it goes, so a
// pass holds GPU resources as members and never frees one by hand. Moving hands the object
// over; a moved-from or default handle owns nothing (id 0). Needs the current context.

namespace engine::gl {

class GlHandle {
 public:
  enum class Kind { Buffer, VertexArray, Texture, Program };

  GlHandle() = default;
  static GlHandle create(Kind kind);
  /// Takes over an object made elsewhere (a linked program).
  static GlHandle adopt(Kind kind, unsigned id);
  ~GlHandle();
  GlHandle(GlHandle&& o) noexcept;
  GlHandle& operator=(GlHandle&& o) noexcept;
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  unsigned id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  GlHandle(Kind kind, unsigned id) : kind_(kind), id_(id) {}
  void release();
  Kind kind_ = Kind::Buffer;
  unsigned id_ = 0;
};

}  // namespace engine::gl
