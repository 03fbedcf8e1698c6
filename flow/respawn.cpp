/*
 * Places two road sections one length apart and moves them in turn; patchShift tells which is
 * next.
 */
#include "flow/respawn.h"

#include "platform/core/object.h"

bool Respawn::patchShift = false;
engine::Ref<Respawn> Respawn::instance;

void Respawn::resetClassValues() {
  patchShift = false;
  instance.reset();
}

void Respawn::onStart() {
  instance = this;
  patchShift = false;
  if (!patch1 || !patch2) return;
  const engine::Vec3 p1 = patch1->transform().position();
  patch2->transform().setPosition({p1.x, p1.y, p1.z + kPatchLength});
}

void Respawn::ShiftPatch() {
  if (!patch1 || !patch2) return;
  const engine::Vec3 p1 = patch1->transform().position();
  // With patch1 at z 0, the first call sets patch2 to 674.4, where it already stands, the second
  // moves patch1 to 1348.8 and the third patch2 to 2023.2.
  if (patchShift) {
    patchShift = false;
    patch1->transform().setPosition({p1.x, p1.y, patch2->transform().position().z + kPatchLength});
  } else {
    patchShift = true;
    patch2->transform().setPosition({p1.x, p1.y, p1.z + kPatchLength});
  }
}
