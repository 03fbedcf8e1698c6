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
//   startPanel.add<engine::PanelKeys>().bind(engine::input::Action::Confirm, okButton);

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/controls.h"
#include "platform/ui/button.h"

namespace engine {

class PanelKeys : public Component {
 public:
  /// Makes `action` press `button` (a later binding of the same action replaces it).
  void bind(input::Action action, Button& button);
  /// The button `action` presses, or null.
  Button* button(input::Action action) const;
  bool empty() const { return bindings_.empty(); }

 private:
  std::vector<std::pair<input::Action, Ref<Button>>> bindings_;
};

namespace input {
/// The topmost panel with keys now (see above), or null.
PanelKeys* topmostPanelKeys(const Engine& engine);
/// Presses the top panel's button for an action that went down in this frame; called by the
/// input service at the end of its input phase. Returns the button pressed, or null.
Button* pressPanelKeys(Engine& engine);
}  // namespace input

}  // namespace engine
