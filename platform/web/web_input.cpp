/*
 * Turns browser events and polled controller state into the engine's queued input. Free callback
 * functions receive the WebInput through the user data pointer and call its public methods, which
 * filter out repeats and unmatched releases, translate names or coordinates and queue the result.
 * Orientation is only stored when it arrives; poll() hands it on, and compares the controller with
 * what was last queued so that only changes go out. The browser side keeps a raw pointer to this
 * object from listen(true) until listen(false), so it must stay at one address in between.
 */
#include "platform/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>
#include <utility>

#include "platform/core/engine.h"
#include "platform/input/axes.h"
#include "platform/input/keys.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/screen_fit.h"
#include "platform/web/device_tilt.h"
#include "platform/web/dom_keys.h"
#include "platform/web/pad_names.h"
#include "platform/web/web_canvas.h"

namespace engine::web {

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr int kFirstFingerPointer = 1;  // pointer 0 is the mouse
using P = input::PointerPhase;

WebInput& self(void* data) { return *static_cast<WebInput*>(data); }

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  WebInput& in = self(data);
  // A move is let through whatever its button field says; presses and releases count only for
  // button 0, the main one.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (in.mouseHeld) return EM_FALSE;
      in.mouseHeld = true;
      in.pointer(static_cast<int>(P::Press), e->clientX, e->clientY, 0);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // Releases are heard from the whole document, so one whose press was not taken on the canvas
      // is dropped here.
      if (!in.mouseHeld) return EM_FALSE;
      in.mouseHeld = false;
      in.pointer(static_cast<int>(P::Release), e->clientX, e->clientY, 0);
      return EM_TRUE;
    // Moves are queued as drags even with no button held, and are left to the page as well.
    default: in.pointer(static_cast<int>(P::Drag), e->clientX, e->clientY, 0); return EM_FALSE;
  }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  // A cancelled touch becomes a release too, so its pointer does not stay down.
  const P phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? P::Press
                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? P::Drag
                                                       : P::Release;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list can also hold fingers that did nothing new; only the changed ones belong to this
    // event.
    if (t.isChanged)
      self(data).touch(static_cast<int>(phase), t.identifier, static_cast<double>(t.clientX),
                       static_cast<double>(t.clientY));
  }
  return EM_TRUE;  // no mouse events made up from the touches, no scrolling or zooming
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  return self(data).key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
  self(data).releaseKeys();
  return EM_FALSE;
}

EM_BOOL onOrientation(int, const EmscriptenDeviceOrientationEvent* e, void* data) {
  self(data).orientation(e->beta, e->gamma);
  return EM_FALSE;
}
}  // namespace

WebInput::WebInput(Engine& engine, WebCanvas& canvas, bool playerInput)
    : engine_(engine), canvas_(canvas), playerInput_(playerInput) {
  if (playerInput_) listen(true);
}

WebInput::~WebInput() {
  if (playerInput_) listen(false);
}

void WebInput::listen(bool on) {
  void* me = on ? this : nullptr;
  auto mouse = on ? onMouse : nullptr;
  auto touch = on ? onTouch : nullptr;
  auto key = on ? onKey : nullptr;
  emscripten_set_mousedown_callback(kCanvas, me, EM_TRUE, mouse);
  // Released or moved anywhere on the page: a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, me, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, me, EM_TRUE, mouse);
  // The canvas alone is enough for touches: a touch's later events go to the element it started
  // on, even when the finger has left it.
  emscripten_set_touchstart_callback(kCanvas, me, EM_TRUE, touch);
  emscripten_set_touchmove_callback(kCanvas, me, EM_TRUE, touch);
  emscripten_set_touchend_callback(kCanvas, me, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(kCanvas, me, EM_TRUE, touch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, key);
  emscripten_set_deviceorientation_callback(me, EM_TRUE, on ? onOrientation : nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, on ? onBlur : nullptr);
}

void WebInput::pointer(int phase, double cssX, double cssY, int pointerId) {
  // The canvas fills the page from its top left corner: page pixels are canvas pixels.
  const double ratio = canvas_.pixelRatio();
  // Flips y, as the page counts down from the top and the window up from the bottom: at ratio 2 on
  // a buffer 1080 high, page point (100, 50) becomes (200, 980).
  const Vec2 window{static_cast<float>(cssX * ratio),
                    static_cast<float>(canvas_.height() - cssY * ratio)};
  const Vec2 ref = ScreenFit::forWindow(canvas_.width(), canvas_.height()).toReference(window);
  input::queuePointer(engine_, static_cast<P>(phase), ref, pointerId);
}

void WebInput::touch(int phase, long identifier, double cssX, double cssY) {
  if (static_cast<P>(phase) == P::Press) {
    // A second press for a tracked finger would replace its pointer id and leave the first one
    // without a release, so it is ignored.
    if (fingers_.contains(identifier)) return;
    // The lowest pointer id no finger holds, so a finger put down again gets a free one.
    int id = kFirstFingerPointer;
    // With ids 1 and 3 held, the first pass finds 1 taken and moves on, and the second finds 2
    // free; the break then skips the ++id that would step past it.
    for (bool taken = true; taken; ++id) {
      taken = false;
      for (const auto& [finger, held] : fingers_) taken = taken || held == id;
      if (!taken) break;
    }
    fingers_[identifier] = id;
    pointer(phase, cssX, cssY, id);
    return;
  }
  auto it = fingers_.find(identifier);
  if (it == fingers_.end()) return;
  pointer(phase, cssX, cssY, it->second);
  if (static_cast<P>(phase) == P::Release) fingers_.erase(it);
}

bool WebInput::key(const char* code, bool down, bool repeat) {
  const std::string_view name = desktopKeyName(code);
  if (name.empty()) return false;
  if (repeat) return true;  // a held key's repeat is no new press
  const std::string key(name);
  // Queues only real changes: insert() reports a key not yet held, erase() one that was. A release
  // arriving after releaseKeys() finds nothing to erase and queues nothing.
  if (down ? keysHeld_.insert(key).second : keysHeld_.erase(key) > 0)
    input::queueKey(engine_, name, down);
  return true;
}

void WebInput::releaseKeys() {
  for (const std::string& name : std::exchange(keysHeld_, {}))
    input::queueKey(engine_, name, false);
}

void WebInput::orientation(double beta, double gamma) {
  EmscriptenOrientationChangeEvent screen{};
  // The screen's own rotation goes into the tilt, taken as 0 when the browser cannot tell it.
  const double angle = emscripten_get_orientation_status(&screen) == EMSCRIPTEN_RESULT_SUCCESS
                           ? screen.orientationAngle
                           : 0;
  tilt_ = tiltFromOrientation(beta, gamma, angle);
  hasTilt_ = true;
}

void WebInput::padKey(const std::string& name, bool down) {
  if (down ? padButtons_.insert(name).second : padButtons_.erase(name) > 0)
    input::queueKey(engine_, name, down);
}

void WebInput::padAxis(const std::string& name, float value) {
  // A new name starts at 0, so an axis at rest queues nothing; readings of 0, 0.5, 0.5, 0 queue
  // 0.5 and then 0.
  float& last = padAxes_[name];
  if (value == last) return;
  last = value;
  input::queuePadAxis(engine_, name, value);
}

void WebInput::poll() {
  if (!playerInput_) return;
  if (hasTilt_) engine_.use<Axes>().setTilt(tilt_);
  // The first controller the browser reports in the standard layout plays; none: every
  // button and stick let go.
  EmscriptenGamepadEvent pad{};
  bool found = false;
  // The sample has to be taken first: the status calls below read from that snapshot.
  if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count && !found; ++i)
      found = emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
              pad.connected && std::strcmp(pad.mapping, "standard") == 0;
  }
  // pad may still hold the data of a controller that was passed over, so each read tests found
  // first. Without a controller the buttons read as up and the axes as 0, which padKey() and
  // padAxis() turn into releases for whatever was still held.
  for (int b = 0; b < 16; ++b) {
    const bool held = found && b < pad.numButtons && pad.digitalButton[b];
    if (const std::string_view name = padButtonName(b); !name.empty())
      padKey(std::string(name), held);
    if (const std::string_view name = padTriggerName(b); !name.empty())
      padAxis(std::string(name),
              found && b < pad.numButtons ? padAxisValue(b, pad.analogButton[b]) : 0.0f);
  }
  for (int a = 0; a < 4; ++a)
    padAxis(std::string(padAxisName(a)),
            found && a < pad.numAxes ? padAxisValue(a, pad.axis[a]) : 0.0f);
}

}  // namespace engine::web
