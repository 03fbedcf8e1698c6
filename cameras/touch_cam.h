#pragma once
// The showroom's orbit camera: keeps the camera on a sphere of radius `distance` around the
// object tagged "Player", looking at it. Dragging (a finger on a mobile device, the mouse
// elsewhere) turns the orbit: horizontal movement the yaw, vertical movement the pitch,
// which stays within [yMinLimit, yMaxLimit]. Without a drag the camera turns on its own at
// `rotationSpeed`. Drags are recognised only while the menu's showroom panel is shown.
//
// A drag ends when a second touch comes down, at once on a release less than 5 pixels away
// from the press in either axis, and otherwise at the first StartCounting call (repeated
// every 0.02 s after the release) whose counted frame time exceeds 0.01 s.
// Angles are degrees, positions pixels, times seconds.

#include <span>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

class TouchCam : public engine::Component {
 public:
  static constexpr float kReleaseMinPixels = 5.0f;
  static constexpr float kCountInterval = 0.02f;
  static constexpr float kCountLimit = 0.01f;
  static constexpr float kTouchGain = 0.008f;
  static constexpr float kMouseGain = 0.02f;

  engine::Ref<engine::Object> target;  // the orbited object, tagged "Player"; found at start
  float distance = 10.0f;
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float x = 0.0f;              // orbit yaw; never wrapped or limited
  float y = 0.0f;              // orbit pitch
  float rotationSpeed = 0.0f;  // factor of the automatic turning
  static bool isDrag;          // a drag is in progress (class-wide)
  float counter = 0.0f;        // time counted after a release
  engine::Vec3 mouseUpPosition;
  engine::Vec3 mouseDownPosition;
  float xMouseMoved = 0.0f;
  float yMouseMoved = 0.0f;

  /// `angle` brought once towards [-360, 360], then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
  /// Counts the frame time after a release and ends the drag past 0.01 s.
  void StartCounting();
  /// Puts the class-wide values back to their initial values (test fixtures).
  static void resetClassValues() { isDrag = false; }

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onFrame() override;
  void onAfterFrame() override;
  void onPointerDown(const engine::PointerEvent& event) override;
  void onDrag(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;
  std::span<const engine::Method> methods() const override;

 private:
  /// A second finger ends a drag at once.
  void endDragOnSecondTouch() const;
  /// Whether the menu's showroom panel is shown; drags count only then.
  static bool showroomShown();
  engine::Vec3 pointerPosition() const;
};
