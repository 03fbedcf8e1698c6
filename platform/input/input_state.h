#pragma once
// The engine's input state, shared by the input files and kept by its InputService.
// Internal to platform/input: game code reads input through back_key.h, touch.h, mouse.h
// and pointer_input.h.

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_input.h"
#include "platform/input/touch.h"

namespace engine::input::detail {

inline constexpr int kMouseButtons = 3;

/// A pointer that is pressed: where it is and which components its press reached.
struct PressedPointer {
  Vec2 position;
  std::vector<Ref<Component>> targets;  // the hit object's components, then its parents'
};

struct InputState {
  // Queued for the next input phase.
  bool backQueued = false;
  std::vector<PointerAction> queue;
  Vec2 queuedMouseAxes;                                  // x: "Mouse X", y: "Mouse Y"
  std::vector<std::pair<std::string, bool>> queuedKeys;  // name, down
  std::vector<std::pair<std::string, float>> queuedPadAxes;

  // The current frame.
  bool backDown = false;
  Vec2 mousePosition;
  std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
  std::vector<Touch> touches;
  std::vector<Vec2> touchFrameStart;  // position of each touch at the frame's start
  std::set<std::string, std::less<>> keysHeld, keysDown;
  std::map<std::string, float, std::less<>> padAxes;
  std::map<std::string, float, std::less<>> padAxesBefore;  // as they were in the frame before
  bool padMoved = false;  // some analog input was written at this frame's input phase

  bool mobile = false;
  std::map<int, PressedPointer> pressed;
  std::vector<Ref<Component>> listeners;
  std::optional<CurrentPointerEvent> current;
};

/// Whether a key, button or analog input could have pressed an action in this frame (the
/// controls are looked at only then).
inline bool mayPressActions(const InputState& s) { return !s.keysDown.empty() || s.padMoved; }

/// `engine`'s input state (made with its InputService on first use).
InputState& state(Engine& engine);

}  // namespace engine::input::detail
