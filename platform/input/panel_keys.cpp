#include "platform/input/panel_keys.h"

#include "platform/core/engine.h"
#include "platform/input/back_key.h"
#include "platform/input/input_state.h"

namespace engine {

void PanelKeys::bind(input::Action action, Button& button) {
  for (auto& [a, b] : bindings_)
    if (a == action) {
      b = &button;
      return;
    }
  bindings_.emplace_back(action, Ref<Button>(&button));
}

Button* PanelKeys::button(input::Action action) const {
  for (const auto& [a, b] : bindings_)
    if (a == action) return b.get();
  return nullptr;
}

namespace input {

PanelKeys* topmostPanelKeys(const Engine& engine) {
  PanelKeys* top = nullptr;
  for (PanelKeys* p : engine.findAll<PanelKeys>())
    if (canvasGroupsAllowInteraction(p->object())) top = p;
  return top;
}

namespace {
/// Whether `action` went down; the bindings are looked at only when some key did.
bool wentDown(Engine& engine, Action action) {
  if (action == Action::Back) return backKeyDown(engine);
  return !detail::state(engine).keysDown.empty() && actionDown(engine, action);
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
    Button* b = top->button(action);
    // One press a frame: the first handler may already have changed which panel is on top.
    if (b && b->click()) return b;
  }
  return nullptr;
}

}  // namespace input
}  // namespace engine
