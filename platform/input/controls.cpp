/*
 * Answers action queries from a table of binding names. A query walks the action's bindings and
 * reads each as a key, giving 0 or 1, or as an analog input; actionValue() keeps the largest
 * result and actionDown() stops at the first press. The table belongs to the engine's Controls
 * service, whose constructor parses the controls file, so the file is read when that service is
 * first made.
 */
#include "platform/input/controls.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/file_text.h"
#include "platform/data/json_file.h"
#include "platform/data/strict_fields.h"
#include "platform/input/keys.h"

namespace engine::input {

namespace {

// Indexed by Action's numeric value and searched to get that value back, so the order must match
// the enum: a name out of place would bind its keys to another action.
constexpr std::array<std::string_view, kActionCount> kNames = {
    "confirm",       "back",     "pause",     "accelerate", "brake",    "steer_left", "steer_right",
    "nose_down",     "nose_up",  "roll_left", "roll_right", "yaw_left", "yaw_right",  "throttle_up",
    "throttle_down", "camera",   "previous",  "next",       "yes",      "no",         "choice_1",
    "choice_2",      "choice_3", "decrease",  "increase",   "controls"};

/// An analog binding: the input's name and which half of it counts (+1, -1, or 0 for all of
/// a 0..1 trigger). Empty name when the binding is a key or button.
struct Analog {
  std::string_view name;
  int sign = 0;
};

// An empty name in the result means a key or button, as for "Pad A". "Pad LeftX-" gives "Pad
// LeftX" with sign -1, and "Pad RightTrigger" keeps its whole name with sign 0. The name is a view
// into `binding`, whose text must outlive it.
Analog analogOf(std::string_view binding) {
  if (!binding.starts_with("Pad ")) return {};
  const bool trigger = binding.ends_with("Trigger");
  const char last = binding.back();
  if (!trigger && last != '+' && last != '-') return {};
  if (trigger) return {binding, 0};
  return {binding.substr(0, binding.size() - 1), last == '+' ? 1 : -1};
}

// Movement towards the other half counts as 0: at -0.7 a "-" binding gives 0.7 and a "+" binding
// gives 0.
float halfOf(const Analog& a, float v) {
  return a.sign == 0 ? std::max(v, 0.0f) : std::max(v * static_cast<float>(a.sign), 0.0f);
}

float bindingValue(Engine& engine, std::string_view binding) {
  const Analog a = analogOf(binding);
  if (a.name.empty()) return keyHeld(engine, binding) ? 1.0f : 0.0f;
  return halfOf(a, padAxis(engine, a.name));
}

bool bindingDown(Engine& engine, std::string_view binding) {
  const Analog a = analogOf(binding);
  if (a.name.empty()) return keyDown(engine, binding);
  // Only the crossing counts: 0.3 then 0.6 is a press, 0.6 then 0.8 is not, so a stick kept over
  // does not press again every frame.
  return halfOf(a, padAxisBefore(engine, a.name)) < kAnalogPress &&
         halfOf(a, padAxis(engine, a.name)) >= kAnalogPress;
}

const ControlTable& tableOf(Engine& engine) { return engine.use<Controls>().table(); }

}  // namespace

std::string_view actionName(Action action) { return kNames[static_cast<size_t>(action)]; }

std::optional<Action> actionByName(std::string_view name) {
  auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<Action>(it - kNames.begin());
}

float actionValue(Engine& engine, Action action) {
  float v = 0;
  for (const std::string& b : tableOf(engine).of(action)) v = std::max(v, bindingValue(engine, b));
  return std::min(v, 1.0f);
}

bool actionDown(Engine& engine, Action action) {
  for (const std::string& b : tableOf(engine).of(action))
    if (bindingDown(engine, b)) return true;
  return false;
}

float actionAxis(Engine& engine, Action negative, Action positive) {
  // Opposite keys held together cancel out: 1 - 1 = 0.
  return actionValue(engine, positive) - actionValue(engine, negative);
}

Loaded<ControlTable> parseControls(std::string_view text, const std::string& file) {
  JsonLoad load = parseJsonText(text, file);
  if (!load.value) return Loaded<ControlTable>::failureOf(load);
  StrictFields r(*load.value, file);
  const char* kActionsWhat = "must be an object of action names and their bindings";
  const Json* actions = r.has("actions") ? r.object("actions", kActionsWhat) : nullptr;
  if (!actions) {
    r.fail("actions", kActionsWhat);
    return Loaded<ControlTable>::failure(r.line());
  }
  // What can be read is kept; the first problem is the file's error line.
  Loaded<ControlTable> out;
  // Created before the entries are read, so the result holds a table even if every entry turns out
  // bad.
  ControlTable& table = out.value.emplace();
  StrictFields fields = r.nested(*actions, "actions");
  for (const auto& entry : actions->items()) {
    const std::string& name = entry.key();
    const std::optional<Action> action = actionByName(name);
    if (!action) {
      fields.fail(name, "is not an action");
      continue;
    }
    const Json* bindings = fields.list(name.c_str(), 0, "must be a list of key names");
    if (!bindings) continue;
    std::vector<std::string>& bound = table.bindings[static_cast<size_t>(*action)];
    for (const Json& b : *bindings) {
      if (b.is_string() && !b.get_ref<const std::string&>().empty())
        bound.push_back(b.get<std::string>());
      else
        fields.fail(name, "must hold only key names (non-empty texts)");
    }
  }
  // Logged here because the result holds a table, so the constructor below takes it and reports
  // nothing.
  if (r.failed()) log::error(r.line());
  return out;
}

// On failure table_ stays empty, and without bindings the queries give 0 and false.
Controls::Controls() {
  const std::string path = assetPath(kFile);
  const FileText file = readFileText(path);
  if (file.problem != FileProblem::None) {
    log::error(path + ": the controls could not be read (" + file.why + "); no key is bound");
    return;
  }
  Loaded<ControlTable> table = parseControls(file.text, path);
  if (table)
    table_ = std::move(*table.value);
  else
    log::error(table.error);
}

}  // namespace engine::input
