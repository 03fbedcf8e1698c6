/*
 * Queues pointer actions, keeps the listener list and finds the object under a point. Apart from
 * hitTest(), it all works on the engine's shared input state: queuePointer() only appends there,
 * and currentPointerEvent() only reads what delivery has set.
 */
#include "platform/input/pointer_input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_state.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine::input {

void queuePointer(Engine& engine, PointerPhase phase, Vec2 position, int pointerId) {
  detail::state(engine).queue.push_back(PointerAction{phase, position, pointerId});
}

std::optional<CurrentPointerEvent> currentPointerEvent(Engine& engine) {
  return detail::state(engine).current;
}

void addPointerListener(Component& listener) {
  auto& list = detail::state(listener.engine()).listeners;
  // Dropping dead references on each add keeps the list from filling up with destroyed listeners.
  std::erase_if(list, [](const Ref<Component>& r) { return !r; });
  if (std::find(list.begin(), list.end(), &listener) == list.end()) list.emplace_back(&listener);
}

void removePointerListener(Component& listener) {
  std::erase_if(detail::state(listener.engine()).listeners,
                [&](const Ref<Component>& r) { return !r || r.get() == &listener; });
}

namespace {
/// Whether a canvas group on `object` or above it lets pointers through to it.
bool raycastsBlockedAbove(const Object& object) {
  // Starts at the object itself. One group with blocksRaycasts off anywhere up the chain is
  // enough, and a nearer group cannot undo it.
  for (const Object* o = &object; o; o = o->parent())
    if (auto* group = o->get<CanvasGroup>(); group && !group->blocksRaycasts) return true;
  return false;
}
}  // namespace

Object* hitTest(const Engine& engine, Vec2 point) {
  Object* hit = nullptr;
  // There is no early exit: a later match replaces an earlier one, so the last in iteration order
  // wins.
  for (RectTransform& rect : engine.each<RectTransform>())
    if (rect.contains(point) && !raycastsBlockedAbove(rect.object())) hit = &rect.object();
  return hit;
}

}  // namespace engine::input
