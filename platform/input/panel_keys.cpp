#include "platform/input/panel_keys.h"

#include "platform/core/engine.h"
#include "platform/input/back_key.h"
#include "platform/input/input_state.h"

namespace engine {

void PanelKeys::bind(input::Action action, Button& button) {
  bindings_.emplace_back(action, Ref<Button>(&button));
}

Button* PanelKeys::pressable(input::Action action) const {
  for (const auto& [a, b] : bindings_)
    if (a == action && b && b->isClickable()) return b.get();
  return nullptr;
}

Button* PanelKeys::button(input::Action action) const {
  for (const auto& [a, b] : bindings_)
    if (a == action) return b.get();
  return nullptr;
}

void PanelKeys::bindSlider(input::Action action, Slider& slider, float step) {
  sliders_.push_back({action, Ref<Slider>(&slider), step});
}

void PanelKeys::setFocusOrder(const std::vector<Button*>& buttons) {
  order_.clear();
  for (Button* b : buttons)
    if (b) order_.emplace_back(b);
  if (running()) onEnable();
}

Button* PanelKeys::focused() const { return focused_.get(); }

void PanelKeys::focusOn(Button* button) {
  if (Button* old = focused_.get()) old->setFocused(false);
  focused_ = button;
  if (button) button->setFocused(true);
}

void PanelKeys::onEnable() { focusOn(nullptr); }

void PanelKeys::onDisable() { focusOn(nullptr); }

bool PanelKeys::moveFocus(int direction) {
  const int n = static_cast<int>(order_.size());
  if (n == 0) return false;
  // The first move starts from the confirm button, the one the panel would press; without
  // one in the order, next goes to the first and previous to the last.
  Button* from = focused_.get() ? focused_.get() : button(input::Action::Confirm);
  int at = -1;
  for (int k = 0; k < n; ++k)
    if (from && order_[static_cast<size_t>(k)].get() == from) at = k;
  if (at < 0) at = direction > 0 ? -1 : n;
  for (int tried = 0; tried < n; ++tried) {
    at = ((at + direction) % n + n) % n;
    Button* b = order_[static_cast<size_t>(at)].get();
    if (b && b->isClickable()) {
      focusOn(b);
      return true;
    }
  }
  return false;
}

Button* PanelKeys::act(input::Action action, bool& used) {
  used = false;
  Button* b = pressable(action);
  if (action == input::Action::Confirm)
    if (Button* f = focused_.get(); f && f->isClickable()) b = f;
  if (b) {
    used = b->click();
    return used ? b : nullptr;
  }
  // A bound button that cannot be pressed now (a hidden select button) still holds the key.
  if (button(action)) return nullptr;
  if (action == input::Action::Previous || action == input::Action::Next) {
    used = moveFocus(action == input::Action::Next ? 1 : -1);
    return nullptr;
  }
  for (const SliderStep& s : sliders_) {
    Slider* slider = s.slider.get();
    if (s.action != action || !slider || !slider->running() || !slider->interactable ||
        !canvasGroupsAllowInteraction(slider->object()))
      continue;
    slider->setValue(slider->value() + s.step * (slider->maxValue() - slider->minValue()));
    used = true;
  }
  return nullptr;
}

namespace input {

PanelKeys* topmostPanelKeys(const Engine& engine) {
  PanelKeys* top = nullptr;
  for (PanelKeys& p : engine.each<PanelKeys>())
    if (canvasGroupsAllowInteraction(p.object())) top = &p;
  return top;
}

namespace {
/// Whether `action` went down; the bindings are looked at only when some key did.
bool wentDown(Engine& engine, Action action) {
  if (action == Action::Back) return backKeyDown(engine);
  return detail::mayPressActions(detail::state(engine)) && actionDown(engine, action);
}
}  // namespace

Button* pressPanelKeys(Engine& engine) {
  PanelKeys* top = nullptr;
  bool looked = false;
  for (size_t a = 0; a < kActionCount; ++a) {
    const auto action = static_cast<Action>(a);
    if (!wentDown(engine, action)) continue;
    if (!looked) {
      top = topmostPanelKeys(engine);
      looked = true;
    }
    if (!top) return nullptr;
    // One press a frame: the first handler may already have changed which panel is on top.
    bool used = false;
    Button* b = top->act(action, used);
    if (used) return b;
  }
  return nullptr;
}

}  // namespace input
}  // namespace engine
