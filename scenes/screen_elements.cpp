#include "scenes/screen_elements.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/input/controls.h"
#include "platform/input/panel_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace scenes {

engine::Object& ScreenElements::root(const std::string& name) {
  root_ = &engine_.createObject(name);
  return *root_;
}

engine::Object& ScreenElements::element(const std::string& name, engine::Object& parent, bool shown,
                                        std::string style, std::string key, const engine::Object* within) {
  engine::Object& o = engine_.createObject(name, &parent);
  if (!shown) o.setActive(false);
  if (key.empty()) {
    key = o.path();
    if (root_ && key.size() > root_->name().size()) key.erase(0, root_->name().size() + 1);
  }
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

namespace {

/// The object at `path` ("a/b") below `from`, or null.
engine::Object* below(engine::Object& from, std::string_view path) {
  engine::Object* at = &from;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

void ScreenElements::keys(engine::Object& panel, const std::string& key) {
  const auto* bindings = layout_.keys(key);
  if (!bindings) return;
  auto& keys = panel.add<engine::PanelKeys>();
  for (const auto& [name, path] : *bindings) {
    const std::string field = layout_.file() + ": field \"elements." + key + ".keys." + name + "\" ";
    const std::optional<engine::input::Action> action = engine::input::actionByName(name);
    engine::Object* target = below(panel, path);
    engine::Button* button = target ? target->get<engine::Button>() : nullptr;
    if (!action)
      engine::log::warning(field + "is not an action of the controls file; it is ignored");
    else if (!button)
      engine::log::warning(field + "names \"" + path + "\", which is not a button of the panel; it is ignored");
    else
      keys.bind(*action, *button);
  }
}

void ScreenElements::finish() {
  for (const Dressing& d : dressing_) {
    layout_.dress(*d.object, d.key, d.style);
    keys(*d.object, d.key);
  }
  layout_.reportUnused();
}

}  // namespace scenes
