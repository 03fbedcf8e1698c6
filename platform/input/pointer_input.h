#pragma once
// Pointer input: presses, drags and releases of the mouse or a finger.
//
// Actions are queued (by a window, a script or a test) and applied at the next frame's
// input phase by the InputService, which
//   1. updates the mouse (desktop) or the touches (mobile platform) and
//   2. delivers a PointerEvent to components:
//      - a press goes to every component of the object hit and of each of its parents
//        (nearest first) — the "press targets";
//      - drags and the release go to the same press targets, wherever the pointer is then;
//      - every registered listener gets every event as well (after the targets).
// A drag is delivered for a move of a pressed pointer; moves without a press only move the
// mouse. The object hit is the shown UI object with a running RectTransform containing the
// point that was created last (drawn on top), skipping objects under a CanvasGroup that
// does not block raycasts.

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/pointer_event.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine::input {

enum class PointerPhase { Press, Drag, Release };

struct PointerAction {
  PointerPhase phase;
  Vec2 position;
  int pointerId = 0;
};

/// Queues an action for the next frame's input phase.
void queuePointer(Engine& engine, PointerPhase phase, Vec2 position, int pointerId = 0);

/// The event being delivered and its kind; empty outside of delivery.
struct CurrentPointerEvent {
  PointerPhase phase;
  PointerEvent event;
};
std::optional<CurrentPointerEvent> currentPointerEvent(Engine& engine);

/// Registers `listener` with its engine to receive every pointer event of every object (an orbit
/// camera, say). Registered once however often it is added; a destroyed listener drops out.
void addPointerListener(Component& listener);
void removePointerListener(Component& listener);

/// The object a pointer at `point` hits in `engine`, or null.
Object* hitTest(const Engine& engine, Vec2 point);

}  // namespace engine::input
