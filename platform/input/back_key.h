#pragma once
// The platform's back key (Android back, Escape on a desktop). Presses are queued and take
// effect at the input phase of the next frame, for exactly that one frame.

namespace engine {
class Engine;
}

namespace engine::input {

/// Whether the back key went down in this frame.
bool backKeyDown(Engine& engine);
/// Queues a press: backKeyDown() reads true during the next frame's steps and false again
/// in the frame after it.
void pressBackKey(Engine& engine);

}  // namespace engine::input
