#pragma once
// A push button. A tap (press and release inside its rectangle) or a script's `click` runs
// its click handlers in the order they were added, but only while the button is clickable:
//   - its object is shown (active in the hierarchy) and the component is enabled,
//   - its own `interactable` flag is set,
//   - every CanvasGroup on its object or above it is interactable.
// A handler that throws is logged with the button's object; the handlers after it still run.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace engine {

class Button : public Component {
 public:
  using ClickHandler = std::function<void()>;

  /// The button's own interactable flag.
  bool interactable = true;
  /// The marker shown on a chosen option (a child object, set by the scene); may be empty.
  Ref<Object> marker;

  /// Appends a handler; handlers run in the order they were added.
  void addClickHandler(ClickHandler handler);
  void clearClickHandlers() { handlers_.clear(); }
  size_t clickHandlerCount() const { return handlers_.size(); }

  /// Whether a player could press the button now (see the rules above).
  bool isClickable() const;
  /// Empty when clickable; otherwise why not, e.g. "Canvas/MainPanel is hidden".
  std::string notClickableReason() const;
  /// Presses the button as a player would: runs the handlers when clickable. Returns whether
  /// it ran them.
  bool click();
  /// Whether the button stands for the option now chosen: its marker is shown and the button
  /// is not interactable (the current choice is not chosen again). It looks chosen, not
  /// disabled.
  bool showsChoice() const;
  /// Whether a press landed on the button and has not been released yet (its pressed look).
  bool isPressed() const { return pressed_; }
  /// Whether keys have moved a panel's highlight onto the button (panel_keys.h): the one
  /// confirm presses. A look only; it changes nothing about clicking.
  bool isFocused() const { return focused_; }
  void setFocused(bool focused) { focused_ = focused; }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;

 private:
  std::vector<ClickHandler> handlers_;
  bool pressed_ = false;  // a press landed on this button and has not been released
  bool focused_ = false;
};

/// Whether every CanvasGroup on `object` or above it is interactable.
bool canvasGroupsAllowInteraction(const Object& object);

}  // namespace engine
