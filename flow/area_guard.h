#pragma once
// The edge of a level: watches the player's vehicle (the object of the running mission
// rules) and, once it is found outside the level's playable area or below its floor, tells
// the mission rules, which fail the level the way a crash does. The level's barriers keep a
// vehicle inside; this catches whatever gets past them (a jump, a fall through the ground,
// an aeroplane flown off the map) so that the player never waits out the countdown.

#include "platform/core/component.h"

class AreaGuard : public engine::Component {
 public:
  // The area in world units: x and z between the corners, y above the floor.
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float floor = -15.0f;

  /// Whether a world position lies inside the area (edges and floor count as inside).
  bool contains(float x, float y, float z) const;

  void onFrame() override;
};
