#pragma once
// The names a game controller's inputs go by (keys.h), for every front end that reads a
// controller: the buttons, the D-pad, the sticks' axes and the triggers.

namespace engine::pad {

inline constexpr const char* kA = "Pad A";
inline constexpr const char* kB = "Pad B";
inline constexpr const char* kX = "Pad X";
inline constexpr const char* kY = "Pad Y";
inline constexpr const char* kBack = "Pad Back";
inline constexpr const char* kStart = "Pad Start";
inline constexpr const char* kLeftShoulder = "Pad LeftShoulder";
inline constexpr const char* kRightShoulder = "Pad RightShoulder";
inline constexpr const char* kUp = "Pad Up";
inline constexpr const char* kDown = "Pad Down";
inline constexpr const char* kLeft = "Pad Left";
inline constexpr const char* kRight = "Pad Right";
inline constexpr const char* kLeftX = "Pad LeftX";
inline constexpr const char* kLeftY = "Pad LeftY";
inline constexpr const char* kRightX = "Pad RightX";
inline constexpr const char* kRightY = "Pad RightY";
inline constexpr const char* kLeftTrigger = "Pad LeftTrigger";
inline constexpr const char* kRightTrigger = "Pad RightTrigger";

}  // namespace engine::pad
