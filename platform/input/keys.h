#pragma once
// Keys and game-controller inputs by name, as the window's event layer reports them. Key
// names are SDL's ("Return", "Space", "Escape", "Up", "Left Shift", "A"); a game
// controller's buttons are "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back", "Pad Start",
// "Pad LeftShoulder", "Pad RightShoulder" and the D-pad's "Pad Up", "Pad Down", "Pad Left",
// "Pad Right"; its analog inputs "Pad LeftX", "Pad LeftY", "Pad RightX", "Pad RightY" (-1..1,
// right and up positive), "Pad RightTrigger", "Pad LeftTrigger" (0..1). Like pointer actions,
// presses and releases are queued and take effect at the next frame's input phase:
//
//   engine::input::queueKey(game, "Return", true);   // held from the next frame on
//   engine::input::keyHeld(game, "Return");          // true during that frame's steps
//
// A fresh engine holds no key. Names compare exactly (SDL's spelling and case).

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::input {

/// Queues a key (or a controller button) going down or up.
void queueKey(Engine& engine, std::string_view name, bool down);
/// Queues an analog controller input's new value (clamped to -1..1).
void queuePadAxis(Engine& engine, std::string_view name, float value);

/// Whether the key is held in this frame.
bool keyHeld(Engine& engine, std::string_view name);
/// Whether the key went down at this frame's input phase.
bool keyDown(Engine& engine, std::string_view name);
/// An analog controller input's value in this frame (0 when never written).
float padAxis(Engine& engine, std::string_view name);
/// Its value in the frame before this one.
float padAxisBefore(Engine& engine, std::string_view name);
/// The keys held now, in name order (for recordings and diagnostics).
std::vector<std::string> keysHeld(Engine& engine);

}  // namespace engine::input
