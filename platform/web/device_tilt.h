#pragma once
// The browser's device orientation as the game's tilt (platform/input/axes.h: gravity in
// units of g, x towards the screen's right edge, y towards its top, z out of it). The page
// reports the orientation as DeviceOrientationEvent's beta (front-back, degrees) and gamma
// (left-right), in the device's natural (portrait) frame, and the screen's turn from it
// (screen.orientation.angle, degrees counter-clockwise), so a phone held in landscape tilts
// the way the player sees the screen.

#include "platform/core/math.h"

namespace engine::web {

/// Gravity as the screen sees it; a phone lying flat face up gives (0, 0, -1), held upright
/// in portrait (0, -1, 0). A value that is not finite counts as 0 degrees.
Vec3 tiltFromOrientation(double betaDegrees, double gammaDegrees, double screenAngleDegrees);

}  // namespace engine::web
