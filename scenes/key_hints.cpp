/*
 * Builds the hint line in two steps: each action is turned into a part from its first bound key
 * that is not a pad input, then the parts are joined with commas. An action without such a key
 * adds nothing, and a paired hint is dropped unless both its actions have one. The order of the
 * calls is the order of the text.
 */
#include "scenes/key_hints.h"

#include <vector>

namespace scenes {
namespace {

using engine::input::Action;

/// The first key (not a controller input) bound to `action`, or "".
std::string firstKey(const engine::input::ControlTable& table, Action action) {
  for (const std::string& b : table.of(action))
    if (!b.starts_with("Pad ")) return b;
  return {};
}

}  // namespace

std::string keyHint(const engine::input::ControlTable& table, bool aeroplane, HintPanel panel) {
  std::vector<std::string> parts;
  auto one = [&](Action a, const char* what) {
    if (std::string k = firstKey(table, a); !k.empty()) parts.push_back(k + ": " + what);
  };
  auto pair = [&](Action a, Action b, const char* what) {
    std::string ka = firstKey(table, a), kb = firstKey(table, b);
    if (!ka.empty() && !kb.empty()) parts.push_back(ka + " / " + kb + ": " + what);
  };
  if (panel == HintPanel::Start) one(Action::Confirm, "OK");
  if (aeroplane) {
    pair(Action::ThrottleUp, Action::ThrottleDown, "throttle");
    pair(Action::NoseDown, Action::NoseUp, "dive / climb");
    pair(Action::RollLeft, Action::RollRight, "roll");
    pair(Action::YawLeft, Action::YawRight, "rudder");
    one(Action::Camera, "camera");
  } else {
    pair(Action::Accelerate, Action::Brake, "drive / brake");
    pair(Action::SteerLeft, Action::SteerRight, "steer");
  }
  one(Action::Back, panel == HintPanel::Start ? "pause" : "resume");
  std::string out;
  // The separator goes before a part only once `out` holds text, so no comma leads or trails.
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

}  // namespace scenes
