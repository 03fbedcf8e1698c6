#include "platform/input/input_service.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/axes.h"
#include "platform/input/controls.h"
#include "platform/input/input_state.h"
#include "platform/input/mouse.h"
#include "platform/input/panel_keys.h"

namespace engine {

using input::PointerAction;
using input::PointerPhase;
using input::Touch;
using input::TouchPhase;
using input::detail::InputState;
using input::detail::PressedPointer;

InputService::InputService() : state_(std::make_unique<InputState>()) {}
InputService::~InputService() = default;

namespace {

void startFrame(InputState& s) {
  s.backDown = std::exchange(s.backQueued, false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  s.touchFrameStart.clear();
  s.keysDown.clear();
  for (auto& [name, down] : std::exchange(s.queuedKeys, {})) {
    if (down) {
      if (s.keysHeld.insert(name).second) s.keysDown.insert(name);
    } else {
      s.keysHeld.erase(name);
    }
  }
  s.padMoved = !s.queuedPadAxes.empty();
  s.padAxesBefore = s.padAxes;
  for (auto& [name, value] : std::exchange(s.queuedPadAxes, {})) s.padAxes[name] = value;
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    s.touchFrameStart.push_back(t.position);
  }
}

Touch* findTouch(InputState& s, int id) {
  for (Touch& t : s.touches)
    if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

/// Moves the mouse (desktop) or the touch `action.pointerId` (mobile) as the action says.
void moveDevice(InputState& s, const PointerAction& action) {
  if (!s.mobile) {
    s.mousePosition = action.position;
    if (action.phase == PointerPhase::Press) s.mouseHeld[0] = s.mouseDown[0] = true;
    if (action.phase == PointerPhase::Release) {
      s.mouseHeld[0] = false;
      s.mouseUp[0] = true;
    }
    return;
  }
  Touch* t = findTouch(s, action.pointerId);
  if (action.phase == PointerPhase::Press) {
    if (!t) {
      s.touches.push_back(Touch{action.pointerId, action.position, {}, TouchPhase::Began});
      s.touchFrameStart.push_back(action.position);
    }
    return;
  }
  if (!t) return;
  t->position = action.position;
  if (action.phase == PointerPhase::Release)
    t->phase = TouchPhase::Ended;
  else if (t->phase != TouchPhase::Began)
    t->phase = TouchPhase::Moved;
}

/// The running components of `hit` and of each of its parents, nearest first.
std::vector<Ref<Component>> pressTargets(Object* hit) {
  std::vector<Ref<Component>> out;
  for (Object* o = hit; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->running()) out.emplace_back(c.get());
  return out;
}

void callHook(Component& c, PointerPhase phase, const PointerEvent& event) {
  c.engine().guarded(c, "pointer event", [&] {
    switch (phase) {
      case PointerPhase::Press: c.onPointerDown(event); break;
      case PointerPhase::Drag: c.onDrag(event); break;
      case PointerPhase::Release: c.onPointerUp(event); break;
    }
  });
}

/// Delivers to the press targets still running, then to the listeners not among them.
void deliver(InputState& s, const std::vector<Ref<Component>>& targets, PointerPhase phase,
             const PointerEvent& event) {
  s.current = input::CurrentPointerEvent{phase, event};
  for (const auto& r : targets)
    if (Component* c = r.get(); c && c->running()) callHook(*c, phase, event);
  std::vector<Ref<Component>> listeners = s.listeners;  // handlers may (un)register
  for (const auto& r : listeners) {
    Component* c = r.get();
    if (!c || !c->running()) continue;
    if (std::find(targets.begin(), targets.end(), c) != targets.end()) continue;
    callHook(*c, phase, event);
  }
  s.current.reset();
}

void apply(InputState& s, const Engine& engine, const PointerAction& action) {
  auto pressed = s.pressed.find(action.pointerId);
  switch (action.phase) {
    case PointerPhase::Press: {
      if (pressed != s.pressed.end()) {
        log::warning("Pointer " + std::to_string(action.pointerId) +
                     " pressed while already down; press ignored");
        return;
      }
      moveDevice(s, action);
      PressedPointer p{action.position, pressTargets(input::hitTest(engine, action.position))};
      auto& entry = s.pressed[action.pointerId] = std::move(p);
      deliver(s, entry.targets, action.phase, PointerEvent{action.pointerId, action.position, {}});
      return;
    }
    case PointerPhase::Drag: {
      moveDevice(s, action);
      if (pressed == s.pressed.end()) return;  // a move without a press only moves the mouse
      Vec2 delta = action.position - pressed->second.position;
      pressed->second.position = action.position;
      std::vector<Ref<Component>> targets = pressed->second.targets;
      deliver(s, targets, action.phase, PointerEvent{action.pointerId, action.position, delta});
      return;
    }
    case PointerPhase::Release: {
      if (pressed == s.pressed.end()) return;  // nothing was pressed
      moveDevice(s, action);
      Vec2 delta = action.position - pressed->second.position;
      std::vector<Ref<Component>> targets = std::move(pressed->second.targets);
      s.pressed.erase(pressed);
      deliver(s, targets, action.phase, PointerEvent{action.pointerId, action.position, delta});
      return;
    }
  }
}

}  // namespace

void InputService::input() {
  InputState& s = *state_;
  Vec2 mouseStart = s.mousePosition;
  startFrame(s);
  Engine& engine = *registeredWith();  // only the engine it is registered with calls input()
  // A key bound to back is the back key. The controls are read only once a key goes down or
  // a stick moves, so an engine that never sees either never reads the controls file.
  if (input::detail::mayPressActions(s) && input::actionDown(engine, input::Action::Back))
    s.backDown = true;
  // Actions queued while these are delivered belong to the next frame.
  std::vector<PointerAction> actions = std::exchange(s.queue, {});
  for (const PointerAction& action : actions) apply(s, engine, action);

  Vec2 axes = (s.mousePosition - mouseStart) * input::kMouseAxisPerPixel +
              std::exchange(s.queuedMouseAxes, {});
  Axes& values = engine.use<Axes>();
  values.set("Mouse X", axes.x);
  values.set("Mouse Y", axes.y);
  for (size_t k = 0; k < s.touches.size() && k < s.touchFrameStart.size(); ++k)
    s.touches[k].deltaPosition = s.touches[k].position - s.touchFrameStart[k];
  // Keys meant for the panel on top press its buttons, after this frame's pointer presses.
  if (input::detail::mayPressActions(s) || s.backDown) input::pressPanelKeys(engine);
}

}  // namespace engine
