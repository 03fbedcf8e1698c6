#pragma once
// Two road sections that leapfrog into an endless road along the world z axis. At the start
// patch2 is placed right after patch1; each ShiftPatch (bound in the scene to a trigger the
// vehicle crosses) moves the section that is behind to the far end of the other, alternating
// between the two, so the sections never move backwards.

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Respawn : public engine::Component {
 public:
  static constexpr float kPatchLength = 674.4f;  // world units along z
  static bool patchShift;
  static engine::Ref<Respawn> instance;
  static void resetClassValues();

  engine::Ref<engine::Object> patch1, patch2;

  void ShiftPatch();
  void onStart() override;
};
