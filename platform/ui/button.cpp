#include "platform/ui/button.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
/// The nearest object at or above `object` whose canvas group blocks interaction, or null.
const Object* blockingGroupOwner(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->interactable)
        return o;
  return nullptr;
}

/// The highest hidden object at or above `object` (the one whose own flag hides it).
const Object* hiddenOwner(const Object& object) {
  const Object* hidden = nullptr;
  for (const Object* o = &object; o; o = o->parent())
    if (!o->activeSelf()) hidden = o;
  return hidden;
}
}  // namespace

bool canvasGroupsAllowInteraction(const Object& object) {
  return blockingGroupOwner(object) == nullptr;
}

void Button::addClickHandler(ClickHandler handler) {
  if (handler) handlers_.push_back(std::move(handler));
}

// The same rules as notClickableReason(), without building the text.
bool Button::isClickable() const {
  const Object& self = object();
  return self.activeInHierarchy() && enabled() && interactable &&
         canvasGroupsAllowInteraction(self);
}

bool Button::showsChoice() const {
  const Object* shownMarker = marker.get();
  return !interactable && shownMarker && shownMarker->activeInHierarchy();
}

std::string Button::notClickableReason() const {
  const Object& self = object();
  if (!self.activeInHierarchy()) {
    const Object* hidden = hiddenOwner(self);
    return (hidden ? hidden->path() : self.path()) + " is hidden";
  }
  if (!enabled()) return self.path() + ": the button is disabled";
  if (!interactable) return self.path() + ": the button is not interactable";
  if (const Object* owner = blockingGroupOwner(self))
    return self.path() + ": the canvas group of " + owner->path() + " is not interactable";
  return {};
}

bool Button::click() {
  if (!isClickable()) return false;
  // Handlers may add or remove handlers, or destroy the button: run a copy.
  std::vector<ClickHandler> run = handlers_;
  for (auto& handler : run) engine().guarded(*this, "click", [&] { handler(); });
  return true;
}

void Button::onPointerDown(const PointerEvent&) { pressed_ = true; }

void Button::onPointerUp(const PointerEvent& event) {
  bool wasPressed = pressed_;
  pressed_ = false;
  if (!wasPressed) return;
  const auto* rect = object().get<RectTransform>();
  if (rect && !rect->contains(event.position)) return;  // released outside: no click
  click();
}

}  // namespace engine
