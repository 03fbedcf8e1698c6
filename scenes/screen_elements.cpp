/*
 * Makes a screen's widgets in two passes. While a builder runs, element() creates each object,
 * gives it its rectangle from the layout and notes it in dressing_; label(), picture(), button(),
 * panel() and schemeMarker() go through it and add their components afterwards. finish() then
 * walks dressing_ in the order of creation to apply looks and key bindings. So root() comes first,
 * finish() last, and the noted objects must stay alive until then.
 */
#include "scenes/screen_elements.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/controls.h"
#include "platform/input/panel_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_style.h"

namespace scenes {

namespace {
/// How far a key moves a panel's slider: a tenth of its range.
constexpr float kSliderStep = 0.1f;
}  // namespace

engine::Object& ScreenElements::root(const std::string& name) {
  // Elements made before this call keep their full path as key, since there is no root name to cut
  // off yet.
  root_ = &engine_.createObject(name);
  return *root_;
}

engine::Object& ScreenElements::element(const std::string& name, engine::Object& parent, bool shown,
                                        std::string style, std::string key,
                                        const engine::Object* within) {
  engine::Object& o = engine_.createObject(name, &parent);
  if (!shown) o.setActive(false);
  if (key.empty()) {
    key = o.path();
    // Cuts the root's name and the slash after it: under a root "Canvas", "Canvas/mainPanel/play"
    // becomes "mainPanel/play". This counts characters only, so the parent has to lie below the
    // root.
    if (root_ && key.size() > root_->name().size()) key.erase(0, root_->name().size() + 1);
  }
  // The rectangle is read as it stands now, so `within` must have been placed before; without a
  // RectTransform the element is placed as if none was given.
  const engine::RectTransform* in = within ? within->get<engine::RectTransform>() : nullptr;
  if (in) {
    const engine::ScreenRect r{in->x, in->y, in->width, in->height};
    layout_.place(o, key, &r);
  } else {
    layout_.place(o, key);
  }
  dressing_.push_back({&o, std::move(key), std::move(style)});
  return o;
}

engine::Text& ScreenElements::label(const std::string& name, engine::Object& parent,
                                    std::string text) {
  return element(name, parent, true, "label").add<engine::Text>(std::move(text));
}

engine::Image& ScreenElements::picture(const std::string& name, engine::Object& parent,
                                       bool shown) {
  return element(name, parent, shown, "picture").add<engine::Image>();
}

engine::Button& ScreenElements::button(const std::string& name, engine::Object& parent,
                                       const std::string& caption) {
  engine::Object& o = element(name, parent, true, "button");
  o.add<engine::Image>();
  o.add<engine::Text>(caption);
  return o.add<engine::Button>();
}

engine::CanvasGroup& ScreenElements::panel(const std::string& name, engine::Object& parent,
                                           bool shown, bool backdrop) {
  engine::Object& o = element(name, parent, shown, "panel");
  if (backdrop) o.add<engine::Image>();
  return o.add<engine::CanvasGroup>();
}

void ScreenElements::schemeMarker(engine::Button& button) {
  // The shared key gives every marker the same layout entry; a key taken from the path would
  // differ for each button.
  engine::Object& marker =
      element("Marker", button.object(), false, "picture", "SchemeMarker", &button.object());
  marker.add<engine::Image>();
  button.marker = &marker;
}

namespace {

/// The object at `path` ("a/b") below `from`, or null.
engine::Object* below(engine::Object& from, std::string_view path) {
  engine::Object* at = &from;
  while (at && !path.empty()) {
    // For "a/b" this finds "a", then "b"; with no slash left, substr(0, npos) takes the rest. A
    // missing step ends the loop with null, and an empty path returns `from` itself.
    const size_t slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

void ScreenElements::keys(engine::Object& panel, const std::string& key) {
  const auto* bindings = layout_.keys(key);
  const auto* focus = layout_.focus(key);
  if (!bindings && !focus) return;
  auto& keys = panel.add<engine::PanelKeys>();
  using engine::input::Action;
  // Stands in when the layout has only a focus list, so the loop runs zero times and the focus
  // order is still set.
  static const std::map<std::string, std::vector<std::string>, std::less<>> kNone;
  for (const auto& [name, paths] : bindings ? *bindings : kNone) {
    const std::string field =
        layout_.file() + ": field \"elements." + key + ".keys." + name + "\" ";
    const std::optional<Action> action = engine::input::actionByName(name);
    if (!action) {
      engine::log::warning(field + "is not an action of the controls file; it is ignored");
      continue;
    }
    const bool steps = action == Action::Decrease || action == Action::Increase;
    for (const std::string& path : paths) {
      engine::Object* target = below(panel, path);
      engine::Button* button = target ? target->get<engine::Button>() : nullptr;
      engine::Slider* slider = target ? target->get<engine::Slider>() : nullptr;
      // A button takes any action, Decrease and Increase included, and wins over a slider on the
      // same object. A slider takes just those two, with a step of -0.1 or +0.1.
      if (button)
        keys.bind(*action, *button);
      else if (slider && steps)
        keys.bindSlider(*action, *slider, *action == Action::Increase ? kSliderStep : -kSliderStep);
      else if (slider)
        engine::log::warning(field + "names the slider \"" + path +
                             "\", which only decrease and increase move; it is ignored");
      else
        engine::log::warning(field + "names \"" + path +
                             "\", which is not a button of the panel; it is ignored");
    }
  }
  if (!focus) return;
  std::vector<engine::Button*> order;
  for (const std::string& path : *focus) {
    engine::Object* target = below(panel, path);
    engine::Button* button = target ? target->get<engine::Button>() : nullptr;
    if (button)
      order.push_back(button);
    else
      engine::log::warning(layout_.file() + ": field \"elements." + key + ".focus\" names \"" +
                           path + "\", which is not a button of the panel; it is left out");
  }
  keys.setFocusOrder(order);
}

void ScreenElements::finish() {
  if (root_) root_->add<engine::WidgetStyle>(layout_.widgetLooks());
  for (const Dressing& d : dressing_) {
    layout_.dress(*d.object, d.key, d.style);
    keys(*d.object, d.key);
  }
  // Comes last because the loop above still asks the layout for looks, keys and focus lists; any
  // earlier, those would count as never asked for.
  layout_.reportUnused();
}

}  // namespace scenes
