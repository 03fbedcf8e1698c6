#pragma once
// The callback type of the fuel model's events: `GameActions::SimpleAction`, a handler with
// no arguments and no result, and the event that holds a list of them.

#include "flight/action_event.h"

class GameActions {
 public:
  using SimpleAction = flight::Action;
  using SimpleActionEvent = flight::ActionEvent;
};
