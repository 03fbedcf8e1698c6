#pragma once
// A button that is held rather than clicked: a pedal, a steering button. It is held while a
// pointer that pressed it stays down (any number of pointers at once, each by its id, so a
// second finger elsewhere on the screen changes nothing), or while something else holds it
// on the player's behalf (a key or a trigger bound to the same action, through
// setHeldBy()). Pointers are taken only while a player could press it: its object shown,
// the component enabled, `interactable` set and every canvas group above it interactable (the
// same rules as Button). Hidden or disabled, it lets go of every pointer.
//
//   pedal.value()   1 while a pointer holds it, else what setHeldBy() gave (0..1)
//   pedal.held()    value() > 0; the window draws it pressed then

#include <vector>

#include "platform/core/component.h"

namespace engine {

class HoldButton : public Component {
 public:
  bool interactable = true;

  /// How far it is pressed now, 0..1.
  float value() const;
  bool held() const { return value() > 0.0f; }
  /// Whether a pointer holds it (a press landed on it and has not been released).
  bool heldByPointer() const { return !pointers_.empty(); }
  /// Holds it as far as `amount` (0..1, clamped; 0 lets go) besides any pointer: the keys
  /// and the game controller's inputs of the same action.
  void setHeldBy(float amount);

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onDisable() override;

 private:
  bool pressable() const;
  std::vector<int> pointers_;  // ids of the pointers holding it
  float heldBy_ = 0.0f;
};

}  // namespace engine
