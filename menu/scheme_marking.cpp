/*
 * Marks one button of a group as current by walking the whole group, so the previously marked
 * button is released in the same pass.
 */
#include "menu/scheme_marking.h"

#include "platform/core/object.h"

namespace {
engine::Object* markerOf(const engine::Button& button) {
  // A marker set on the button takes precedence over child 0.
  if (engine::Object* marker = button.marker.get()) return marker;
  return button.object().child(0);
}
}  // namespace

void markScheme(std::span<const engine::Ref<engine::Button>> group, int scheme) {
  if (scheme < 0 || static_cast<size_t>(scheme) >= group.size()) return;
  for (size_t k = 0; k < group.size(); ++k) {
    engine::Button* button = group[k].get();
    if (!button) continue;
    const bool current = k == static_cast<size_t>(scheme);
    button->interactable = !current;
    if (engine::Object* marker = markerOf(*button)) marker->setActive(current);
  }
}
