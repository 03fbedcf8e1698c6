#pragma once
// The player's actions and the keys, controller buttons and analog inputs bound to them, read
// from the controls file (assets/settings/controls.json). Game code asks for actions, never
// for keys, so rebinding is a change of data:
//
//   float gas = engine::input::actionValue(game, engine::input::Action::Accelerate);
//   float steer = engine::input::actionAxis(game, Action::SteerLeft, Action::SteerRight);
//   if (engine::input::actionDown(game, Action::Confirm)) ...
//
// A binding is a key or button name (keys.h), or an analog input with a direction:
// "Pad LeftX+" (its positive half), "Pad LeftX-" (its negative half, as a positive value),
// "Pad RightTrigger" (0..1). The table is read once per engine, on first use.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/service.h"
#include "platform/data/loaded.h"

namespace engine {
class Engine;
}

namespace engine::input {

enum class Action {
  Confirm,
  Back,
  Pause,
  Accelerate,
  Brake,
  SteerLeft,
  SteerRight,
  NoseDown,  // the stick pushed forward (up on the on-screen joystick)
  NoseUp,    // the stick pulled back
  RollLeft,
  RollRight,
  YawLeft,
  YawRight,
  ThrottleUp,
  ThrottleDown,
  Camera,
  // Screens: move between a panel's choices, answer a question, pick a numbered choice,
  // turn a panel's slider down or up.
  Previous,
  Next,
  Yes,
  No,
  Choice1,
  Choice2,
  Choice3,
  Decrease,
  Increase,
  Controls,  // opens a level's control-scheme panel
};
inline constexpr size_t kActionCount = static_cast<size_t>(Action::Controls) + 1;

/// The action's name in the controls file ("confirm", "steer_left", ...).
std::string_view actionName(Action action);
std::optional<Action> actionByName(std::string_view name);

/// How much the action is asked for now: 1 while a bound key or button is held, an analog
/// input's value, the largest of its bindings; 0 when none.
float actionValue(Engine& engine, Action action);
/// Whether a bound key or button went down in this frame, or a bound analog half came past
/// kAnalogPress in this frame (a stick pushed over, as a D-pad press would be).
bool actionDown(Engine& engine, Action action);
inline constexpr float kAnalogPress = 0.5f;
/// actionValue(positive) - actionValue(negative), in -1..1.
float actionAxis(Engine& engine, Action negative, Action positive);

/// Which bindings each action has.
struct ControlTable {
  std::array<std::vector<std::string>, kActionCount> bindings;

  const std::vector<std::string>& of(Action action) const {
    return bindings[static_cast<size_t>(action)];
  }
};

/// Reads a controls file's text: {"actions": {"confirm": ["Return", "Space", "Pad A"], ...}}.
/// Fails, with the line naming `file` and what is wrong, on a syntax error or when there is
/// no "actions" object. Otherwise the table holds what could be read: the first unknown
/// action or binding that is not a non-empty text is logged as one error naming the field,
/// and the actions it could not read stay unbound.
Loaded<ControlTable> parseControls(std::string_view text, const std::string& file);

/// The bindings of one engine: the controls file of the asset folder, read on first use (a
/// broken file is one error line, and the game plays on with what could be read).
class Controls : public EngineService {
 public:
  Controls();
  const ControlTable& table() const { return table_; }
  /// Replaces the table (tests, and a settings screen that rebinds).
  void setTable(ControlTable table) { table_ = std::move(table); }

  static constexpr const char* kFile = "settings/controls.json";

 private:
  ControlTable table_;
};

}  // namespace engine::input
