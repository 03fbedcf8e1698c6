#include "scenes/screen_elements.h"

#include <utility>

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

void ScreenElements::finish() {
  for (const Dressing& d : dressing_) layout_.dress(*d.object, d.key, d.style);
  layout_.reportUnused();
}

}  // namespace scenes
