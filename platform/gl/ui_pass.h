#pragma once
// The UI pass: every shown UI object (a running RectTransform) drawn over the 3D picture
// in the order the objects were created, on the reference screen fitted to the window.
//   - CanvasGroup alphas multiply down the hierarchy (clamped to 0..1 when drawn);
//   - an Image draws its picture tinted by its colour; its fill amount crops it from the
//     left (loading bars); an Image without a picture draws nothing (a panel without a
//     backdrop, such as a heads-up display);
//   - a Button darkens while pressed and greys out while its own interactable flag is off,
//     except the button of the chosen option (Button::showsChoice), which keeps its colour
//     inside a bright ring;
//   - a caption keeps clear of its button's rim and is made smaller until it fits;
//   - an object draws within its rectangle's anchors (RectTransform::shownArea), so a
//     slider's fill image is as long as the value;
//   - a Slider draws its track, the filled part and the knob; one with a fill image of its
//     own (a gauge) only its track, under that image; a Scrollbar its handle;
//   - a Text draws centred in its rectangle, shrunk to fit, with a soft shadow;
//   - anything inside a carousel's scroll view is clipped to the view's rectangle.
// An Image or Text without a RectTransform belongs to a 3D object (a lock over a showroom
// truck, a price under it): it is drawn first, at a fixed size over the point where the
// camera sees its object, a Text under the Image of its parent.
// Quads are batched: one draw call per run of elements that share a texture and a clip.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/gl/frame_stats.h"
#include "platform/gl/pictures.h"
#include "platform/gl/screen_fit.h"
#include "platform/gl/shader.h"
#include "platform/gl/text_cache.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine::gl {

class UiPass {
 public:
  UiPass(PictureLibrary& pictures, TextCache& text);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  /// Maps a world point to window pixels (false when it is not in view).
  using Projector = std::function<bool(Vec3, Vec2&)>;

  void draw(const Engine& engine, int windowWidth, int windowHeight, FrameStats& stats,
            const Projector& project = {});

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Clip {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Clip&) const = default;
  };
  /// Queues a quad in reference coordinates with texture coordinates u0..u1, v0..v1 (v from the
  /// top).
  void quad(const Texture& t, float x, float y, float w, float h, Color c, float u0 = 0,
            float u1 = 1);
  /// A whole picture over the rectangle, turned `degrees` counter-clockwise about its centre.
  void turnedQuad(const Texture& t, float x, float y, float w, float h, float degrees, Color c);
  void flush();
  void drawObject(const Object& o, float alpha);
  void drawText(const std::string& text, float x, float y, float w, float h, float fontSize,
                Color c);
  Clip clipFor(const Object& o) const;
  void drawWorldAnchored(const Engine& engine, const Projector& project);

  PictureLibrary& pictures_;
  TextCache& text_;
  std::unique_ptr<Shader> shader_;
  unsigned vao_ = 0, vbo_ = 0;
  int projection_ = -1;
  std::vector<Vertex> vertices_;
  unsigned batchTexture_ = 0;
  Clip batchClip_, clip_;
  ScreenFit fit_;
  int windowHeight_ = 0;
  FrameStats* stats_ = nullptr;
};

}  // namespace engine::gl
