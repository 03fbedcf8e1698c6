/*
 * Turns pointer events into a shared drag flag, and after each frame turns that flag and the
 * pointer's movement into the yaw and pitch that place the camera. The handlers only decide
 * whether a drag is on; the movement itself is read in onAfterFrame. After a longer swipe
 * StartCounting clears the flag a moment later.
 */
#include "cameras/touch_cam.h"

#include <cmath>

#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/mobile_platform.h"
#include "platform/input/mouse.h"
#include "platform/input/pointer_input.h"
#include "platform/input/touch.h"

bool TouchCam::isDrag = false;

// With limits of -20 and 80, -370 becomes -10 and stays, while 800 becomes 440 and is cut to 80.
float TouchCam::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return engine::clamp(angle, min, max);
}

// At 60 frames a second the first call already adds about 0.017 s and ends the drag; at 250 it
// takes three calls of 0.004 s.
void TouchCam::StartCounting() {
  counter += engine().clock().deltaTime();
  if (counter > kCountLimit) isDrag = false;
}

void TouchCam::onEnable() { engine::input::addPointerListener(*this); }
void TouchCam::onDisable() { engine::input::removePointerListener(*this); }

void TouchCam::onStart() {
  isDrag = false;
  const engine::Vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  target = engine().findWithTag("Player");
}

void TouchCam::onFrame() { endDragOnSecondTouch(); }

void TouchCam::endDragOnSecondTouch() const {
  engine::Engine& e = engine();
  if (engine::input::isMobilePlatform(e) && engine::input::touchCount(e) > 1) isDrag = false;
}

bool TouchCam::showroomShown() {
  const mainmenu* menu = mainmenu::instance.get();
  const engine::CanvasGroup* panel = menu ? menu->TruckSelectionPanel.get() : nullptr;
  return panel && panel->object().activeInHierarchy();
}

engine::Vec3 TouchCam::pointerPosition() const {
  engine::Engine& e = engine();
  const engine::Vec2 p = engine::input::isMobilePlatform(e) ? engine::input::touch(e, 0).position
                                                            : engine::input::mousePosition(e);
  return {p.x, p.y, 0.0f};
}

void TouchCam::onPointerDown(const engine::PointerEvent&) {
  endDragOnSecondTouch();
  if (!showroomShown()) return;
  mouseDownPosition = pointerPosition();
}

void TouchCam::onDrag(const engine::PointerEvent&) {
  endDragOnSecondTouch();
  if (!showroomShown()) return;
  // A count still repeating from the last release would otherwise clear the flag in the middle of
  // this drag.
  cancelInvoke("StartCounting");
  counter = 0.0f;
  isDrag = true;
}

void TouchCam::onPointerUp(const engine::PointerEvent&) {
  endDragOnSecondTouch();
  if (!showroomShown()) return;
  mouseUpPosition = pointerPosition();
  xMouseMoved = std::fabs(mouseUpPosition.x - mouseDownPosition.x);
  yMouseMoved = std::fabs(mouseUpPosition.y - mouseDownPosition.y);
  // Both axes must have moved for the flag to linger: a release 200 pixels to the side but 2
  // pixels up ends the drag at once.
  if (xMouseMoved < kReleaseMinPixels || yMouseMoved < kReleaseMinPixels)
    isDrag = false;
  else
    invokeRepeating("StartCounting", kCountInterval, kCountInterval);
}

void TouchCam::onAfterFrame() {
  engine::Object* orbited = target.get();
  if (!orbited) return;
  engine::Engine& e = engine();
  if (isDrag && engine::input::isMobilePlatform(e)) {
    // The flag can outlast the finger while the release is being counted, so no touch means no
    // movement. With the default speeds, 10 pixels turn the yaw by 20 degrees and the pitch by
    // 9.6.
    const engine::Vec2 d = engine::input::touchCount(e) > 0
                               ? engine::input::touch(e, 0).deltaPosition
                               : engine::Vec2{};
    x += d.x * xSpeed * kTouchGain;
    y -= d.y * ySpeed * kTouchGain;
  } else if (isDrag) {
    x += engine::input::mouseAxis(e, "Mouse X") * xSpeed * kMouseGain;
    y -= engine::input::mouseAxis(e, "Mouse Y") * ySpeed * kMouseGain;
  } else {
    // With the default xSpeed, a rotationSpeed of 1 turns 5 degrees per second; 0 keeps the camera
    // still.
    x += rotationSpeed * (e.clock().deltaTime() * xSpeed * kMouseGain);
  }
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const engine::Quat rotation = engine::Quat::euler(y, x, 0.0f);
  transform().setRotation(rotation);
  // Stepping back along the camera's own forward axis keeps the object in the centre of the view
  // at any angle.
  transform().setPosition(orbited->transform().position() +
                          rotation * engine::Vec3{0.0f, 0.0f, -distance});
}

std::span<const engine::Method> TouchCam::methods() const {
  static constexpr engine::Method list[] = {
      engine::method<&TouchCam::StartCounting>("StartCounting")};
  return list;
}
