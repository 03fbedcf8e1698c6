#pragma once
// Builds the frame's UI draw list (ui_draw_list.h) from the UI components: every shown UI
// object (a running RectTransform) in the order the objects were created, on the reference
// screen fitted to the window (screen_fit.h), with the looks of its screen (WidgetStyle).
//   - CanvasGroup alphas multiply down the hierarchy (clamped to 0..1);
//   - an Image draws its picture tinted by its colour; its fill amount crops it from the
//     left (loading bars), the rest a dim track; an Image without a picture draws nothing
//     (a panel without a backdrop, such as a heads-up display);
//   - a Button darkens while pressed and greys out while its own interactable flag is off,
//     except the button of the chosen option (Button::showsChoice), which keeps its colour
//     inside a bright ring; the keys' highlight tints its picture inside a bright edge;
//   - a caption keeps clear of its button's rim and is made smaller until it fits;
//   - an object draws within its rectangle's anchors (RectTransform::shownArea), so a
//     slider's fill image is as long as the value;
//   - a Slider draws its track, the filled part and the knob; one with a fill image of its
//     own (a gauge) only its track, under that image; a Scrollbar its handle;
//   - a Text draws centred in its rectangle, fitted (text_layout.h), with a soft shadow;
//   - anything inside a carousel's scroll view is clipped to the view's rectangle.
// An Image or Text without a RectTransform belongs to a 3D object (a lock over a showroom
// truck, a price under it): it is drawn first, at a fixed size over the point where the
// camera sees its object, a Text under the Image of its parent.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/glyph_atlas.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/widget_looks.h"

namespace engine {

class Engine;
class Object;
class Image;
class RectTransform;
class Text;

/// The UI components a frame draws, each list in the order the objects were created.
struct UiComponents {
  std::vector<const RectTransform*> rects;
  std::vector<const Image*> images;
  std::vector<const Text*> texts;
};

/// The one place the UI's components are gathered from the engine.
void collectUiComponents(const Engine& engine, UiComponents& out);

class UiDrawListBuilder {
 public:
  /// Maps a world point to window pixels (false when it is not in view).
  using Projector = std::function<bool(Vec3, Vec2&)>;

  explicit UiDrawListBuilder(GlyphAtlas& font) : font_(font) {}

  const UiDrawList& build(const Engine& engine, int windowWidth, int windowHeight,
                          const Projector& project = {});
  const UiDrawList& list() const { return list_; }

 private:
  struct Place {
    float alpha = 1;
    const WidgetLooks* looks = nullptr;
    UiClip clip;
  };
  Place placeOf(const Object& o) const;
  void drawObject(const Object& o, const Place& at);
  void drawWorldAnchored(const Projector& project);
  /// Queues a quad in reference coordinates.
  void quad(std::string_view picture, float x, float y, float w, float h, Color c, float u0 = 0,
            float u1 = 1, float rotation = 0);
  void text(const std::string& s, float x, float y, float w, float h, float fontSize, Color c,
            const WidgetLooks& looks);
  void glyphs(const TextBlock& block, float left, float top, float k, Color c);
  const TextBlock& fitted(const std::string& s, int pixels, int maxWidth, int maxHeight);

  GlyphAtlas& font_;
  UiDrawList list_;
  UiComponents components_;
  ScreenFit fit_;
  UiClip clip_;
  WidgetLooks defaultLooks_;
  struct Fitted {
    TextBlock block;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Fitted> fitted_;  // by text, size and box
  uint64_t frame_ = 0;
};

}  // namespace engine
