#pragma once
// The screen elements of a scene, laid out from its layout file (see
// platform/ui/screen_layout.h). A builder makes each element through here: it gets its
// rectangle as it is made and its looks once finish() runs, when every image and text is on
// it. Elements are laid out under their path below the screen's root object ("mainPanel/play"),
// or under a name of their own when many share one place or look.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/screen_layout.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace scenes {

class ScreenElements {
 public:
  ScreenElements(engine::Engine& engine, engine::ScreenLayout layout)
      : engine_(engine), layout_(std::move(layout)) {}

  /// Makes the screen's root object (the canvas); elements are named by their path below it.
  engine::Object& root(const std::string& name);
  /// Makes element `name` under `parent`, placed as the layout says: under `key` when given,
  /// else under its path; in `within` (another element's rectangle) when given. `style` is
  /// the look it takes when the layout names none for it.
  engine::Object& element(const std::string& name, engine::Object& parent, bool shown = true,
                          std::string style = {}, std::string key = {},
                          const engine::Object* within = nullptr);

  // The kinds of element the builders make, each in its default look ----------------------
  /// A label: a text.
  engine::Text& label(const std::string& name, engine::Object& parent, std::string text);
  /// A picture: an image.
  engine::Image& picture(const std::string& name, engine::Object& parent, bool shown = true);
  /// A button with its image and caption; the builder binds what it does.
  engine::Button& button(const std::string& name, engine::Object& parent,
                         const std::string& caption);
  /// A panel: a canvas group, over a backdrop picture of its own when `backdrop`.
  engine::CanvasGroup& panel(const std::string& name, engine::Object& parent, bool shown,
                             bool backdrop = false);
  /// Gives a control-scheme choice button its marker, hidden, as child 0 placed on the
  /// button (the marker the scheme marking shows on the current scheme's button).
  void schemeMarker(engine::Button& button);
  /// Gives the root the layout's looks of the controls (WidgetStyle), every element its looks
  /// and a panel its keys (the layout's "keys": which button
  /// each of the player's actions presses, and the "focus" the keys move along), then names
  /// what the layout holds that was never asked for.
  void finish();

 private:
  struct Dressing {
    engine::Object* object;
    std::string key;
    std::string style;
  };

  void keys(engine::Object& panel, const std::string& key);

  engine::Engine& engine_;
  engine::ScreenLayout layout_;
  engine::Object* root_ = nullptr;
  std::vector<Dressing> dressing_;
};

}  // namespace scenes
