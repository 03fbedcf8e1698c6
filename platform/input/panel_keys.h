#pragma once
// Keys on a panel: which of its buttons an action presses while the panel is the one on top.
// When an action goes down at a frame's input phase (confirm, back, pause, camera, ...), the
// topmost panel with keys gets it: of the panels with a running PanelKeys whose canvas groups
// allow interaction, the one made last (the UI draws in making order, so that one is drawn on
// top). Its button for the action is pressed as a click would press it (only when clickable,
// with every handler and its click sound); an action the top panel does not bind does nothing,
// so the panels below never hear a key meant for the one in front. A panel with no bindings
// (a loading screen) so holds every key. Back counts when the back key goes down (back_key.h),
// whichever key, button or script pressed it.
//
// A panel may also have a focus: buttons in an order that previous and next move a highlight
// along (skipping those that cannot be pressed now, round from the last to the first), for
// confirm to press instead of its own button. Each time the panel is shown it has none (a
// player who never moves it sees the panel as a pointer player does); the first move starts
// from the confirm button when that is in the order, else next goes to the first and
// previous to the last. A binding of previous or next to a button wins over
// the focus. Actions can also step a slider of the panel (volume down and up), as a drag
// would set it.
//
//   startPanel.add<engine::PanelKeys>().bind(engine::input::Action::Confirm, okButton);
//   quit.setFocusOrder({&yes, &no});

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/ref.h"
#include "platform/input/controls.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace engine {

class PanelKeys : public Component, public Listed<PanelKeys> {
 public:
  /// Makes `action` press `button`; a later binding of the same action adds a button that
  /// is pressed when the ones before it cannot be (Buy where Drive is hidden).
  void bind(input::Action action, Button& button);
  /// The first button bound to `action`, or null.
  Button* button(input::Action action) const;
  /// The first button bound to `action` that can be pressed now, or null.
  Button* pressable(input::Action action) const;
  /// Makes `action` move `slider` by `step`, a fraction of its range (negative: down).
  void bindSlider(input::Action action, Slider& slider, float step);
  /// The buttons previous and next move the focus along, in order (null entries are left out).
  void setFocusOrder(const std::vector<Button*>& buttons);
  /// The focused button, or null.
  Button* focused() const;
  bool empty() const { return bindings_.empty() && sliders_.empty() && order_.empty(); }

  /// Does what `action` does on this panel: presses its button (or the focused one for
  /// confirm), moves the focus or steps a slider. Returns the button pressed, or null; sets
  /// `used` when the action did anything.
  Button* act(input::Action action, bool& used);

  void onEnable() override;
  void onDisable() override;

 private:
  struct SliderStep {
    input::Action action;
    Ref<Slider> slider;
    float step;
  };
  void focusOn(Button* button);
  bool moveFocus(int direction);

  std::vector<std::pair<input::Action, Ref<Button>>> bindings_;  // in binding order
  std::vector<SliderStep> sliders_;
  std::vector<Ref<Button>> order_;
  Ref<Button> focused_;
};

namespace input {
/// The topmost panel with keys now (see above), or null.
PanelKeys* topmostPanelKeys(const Engine& engine);
/// Presses the top panel's button for an action that went down in this frame; called by the
/// input service at the end of its input phase. Returns the button pressed, or null.
Button* pressPanelKeys(Engine& engine);
}  // namespace input

}  // namespace engine
