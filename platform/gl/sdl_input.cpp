/*
 * Drains SDL's event queue once per call and turns each event into queued engine input. Everything
 * passes through one switch, which sends mouse and touch to pointer(), keys and controller buttons
 * to key(), and sticks and triggers to padAxis(). Those three queue the action on the engine and,
 * when a recorder is present, hand it the same values. The maps and sets of held fingers, buttons
 * and axis values let later events be matched to earlier ones, and let a controller's input be let
 * go when it is unplugged.
 */
#include "platform/gl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/quit.h"
#include "platform/gl/input_recorder.h"
#include "platform/gl/window.h"
#include "platform/input/keys.h"
#include "platform/input/pad_inputs.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/screen_fit.h"

namespace engine::gl {

namespace {
constexpr float kStickDeadZone = 0.15f;
constexpr int kFirstFingerPointer = 1;  // pointer 0 is the mouse

float stick(Sint16 raw) {
  float v = static_cast<float>(raw) / 32767.0f;
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  return clamp(v, -1.0f, 1.0f);
}

/// A controller button's name (keys.h), or null for one the game does not name.
const char* padButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return pad::kA;
    case SDL_CONTROLLER_BUTTON_B: return pad::kB;
    case SDL_CONTROLLER_BUTTON_X: return pad::kX;
    case SDL_CONTROLLER_BUTTON_Y: return pad::kY;
    case SDL_CONTROLLER_BUTTON_BACK: return pad::kBack;
    case SDL_CONTROLLER_BUTTON_START: return pad::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return pad::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return pad::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad::kRight;
    default: return nullptr;
  }
}

/// A controller stick's or trigger's name (keys.h), or null.
const char* padAxisName(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return pad::kLeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return pad::kLeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return pad::kRightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return pad::kRightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return pad::kLeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return pad::kRightTrigger;
    default: return nullptr;
  }
}
}  // namespace

SdlInput::SdlInput(Engine& engine, Window& window, bool playerInput, InputRecorder* recorder)
    : engine_(engine), window_(window), playerInput_(playerInput), recorder_(recorder) {
  // Touches arrive as touches only; SDL would also report them as mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // With player input off the controller subsystem is not started here. A failure is only logged,
  // so mouse, touch and keys still work.
  if (playerInput_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::warning(std::string("input: game controllers unavailable: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  // Controllers are closed before their subsystem shuts down, while their handles are still valid.
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

// Converts a point in window pixels, y up from the bottom, to the reference screen and queues it.
// The fit is worked out from the window's present size on each call, so a resize needs no extra
// step here. Only pointer 0, the mouse, is recorded; fingers are queued but leave no trace in a
// recording.
void SdlInput::pointer(int phase, Vec2 windowPoint, int pointerId) {
  const Vec2 ref = ScreenFit::forWindow(window_.width(), window_.height()).toReference(windowPoint);
  const auto p = static_cast<input::PointerPhase>(phase);
  input::queuePointer(engine_, p, ref, pointerId);
  if (recorder_ && pointerId == 0)
    recorder_->pointer(p == input::PointerPhase::Press  ? "down"
                       : p == input::PointerPhase::Drag ? "move"
                                                        : "up",
                       ref);
}

void SdlInput::handle(const SDL_Event& e) {
  // SDL gives mouse points in window units from the top left, which can differ from width() and
  // height() on a scaled display. With a window of 800x600 units and 1600x1200 here, (100, 50)
  // scales to (200, 100) and flips to (200, 1100). If SDL reports no size, the scale stays 1.
  auto mousePoint = [&](int x, int y) {
    int w = 0, h = 0;
    // SDL places windowID at the same offset in window, button and motion events, so reading it
    // through e.window works for the mouse events too.
    SDL_GetWindowSize(SDL_GetWindowFromID(e.window.windowID), &w, &h);
    const float sx = w > 0 ? static_cast<float>(window_.width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(window_.height()) / static_cast<float>(h) : 1.0f;
    return Vec2{static_cast<float>(x) * sx,
                static_cast<float>(window_.height()) - static_cast<float>(y) * sy};
  };
  // Touch positions arrive as fractions of the window from the top left: (0.25, 0.25) in 800x600
  // becomes (200, 450).
  auto fingerPoint = [&](float x, float y) {
    return Vec2{x * static_cast<float>(window_.width()),
                (1.0f - y) * static_cast<float>(window_.height())};
  };
  using P = input::PointerPhase;
  switch (e.type) {
    case SDL_QUIT: quitApplication(engine_); return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED)
        window_.refreshSize();
      return;
    default: break;
  }
  // Closing and resizing are handled above this line, so they work even when a script drives the
  // game.
  if (!playerInput_) return;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // mouseDown_ pairs each press with one release: a second press while held, or a release
      // without a press, is dropped.
      if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        pointer(static_cast<int>(P::Press), mousePoint(e.button.x, e.button.y), 0);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        pointer(static_cast<int>(P::Release), mousePoint(e.button.x, e.button.y), 0);
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion is queued as Drag whether or not the button is held, so a plain hover arrives this
      // way as well.
      pointer(static_cast<int>(P::Drag), mousePoint(e.motion.x, e.motion.y), 0);
      break;
    case SDL_FINGERDOWN: {
      const int id = kFirstFingerPointer + static_cast<int>(fingers_.size());
      fingers_[static_cast<long long>(e.tfinger.fingerId)] = id;
      pointer(static_cast<int>(P::Press), fingerPoint(e.tfinger.x, e.tfinger.y), id);
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
      // A finger whose press was not seen here has no pointer id, so its motion and lift are
      // ignored.
      if (it == fingers_.end()) break;
      const bool up = e.type == SDL_FINGERUP;
      pointer(static_cast<int>(up ? P::Release : P::Drag), fingerPoint(e.tfinger.x, e.tfinger.y),
              it->second);
      if (up) fingers_.erase(it);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) key(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // The added event's `which` is a device index, but the removed event carries the instance
        // id, so the map is keyed by the instance id to find the controller again.
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        log::info(std::string("input: game controller ") + SDL_GameControllerName(c));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(e.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        controllers_.erase(it);
      }
      releasePad();
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (const char* name = padAxisName(e.caxis.axis)) {
        const bool trigger = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                             e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const bool vertical =
            e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
        // SDL's sticks point down for positive y; ours point up.
        const float v = stick(e.caxis.value);
        // Triggers are kept at 0 or above. A stick pushed fully up reads -32767, scales to -1 and
        // is queued as 1. A centred vertical stick may give -0, which compares equal to 0 in
        // padAxis() and so causes no extra event.
        padAxis(name, trigger ? std::max(v, 0.0f) : vertical ? -v : v);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = padButtonName(e.cbutton.button)) {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // The set changes only on a real transition, so a press of a name already held, or a
        // release after releasePad() has emptied the set, queues nothing.
        if (down ? padButtons_.insert(name).second : padButtons_.erase(name) > 0) key(name, down);
      }
      break;
    default: break;
  }
}

void SdlInput::key(const char* name, bool down) {
  if (!name || !*name) return;  // a key SDL has no name for
  input::queueKey(engine_, name, down);
  if (recorder_) recorder_->key(name, down);
}

void SdlInput::padAxis(const char* name, float value) {
  // An axis seen for the first time starts at 0, so a first reading inside the dead zone queues
  // nothing.
  float& last = padAxes_[name];
  if (value == last) return;  // only changes, so a recording holds one line a movement
  last = value;
  input::queuePadAxis(engine_, name, value);
  if (recorder_) recorder_->pad(name, value);
}

// Goes through padAxis() and key() so that the releases are both queued and recorded. padAxis()
// writes only to an entry that already exists, which keeps the loop over padAxes_ valid.
void SdlInput::releasePad() {
  for (auto& [name, value] : padAxes_)
    if (value != 0.0f) padAxis(name.c_str(), 0.0f);
  // The exchange empties the set before the releases go out, so a late button-up from SDL is not
  // queued twice.
  for (const std::string& name : std::exchange(padButtons_, {})) key(name.c_str(), false);
}

}  // namespace engine::gl
