#pragma once
// Marking the current control scheme on its choice buttons, the same way in the menu and the
// gameplay scene: the button of the current scheme is not interactable and shows its marker
// (child 0 of the button); the other buttons of the group are interactable and hide theirs.

#include <span>

#include "platform/core/ref.h"
#include "platform/ui/button.h"

/// `group` holds the buttons in scheme order (button k chooses scheme k). A scheme outside
/// the group marks nothing and changes nothing.
void markScheme(std::span<const engine::Ref<engine::Button>> group, int scheme);
