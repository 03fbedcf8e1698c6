#include "platform/gl/sdl_input.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/quit.h"
#include "platform/gl/input_recorder.h"
#include "platform/gl/screen_fit.h"
#include "platform/gl/window.h"
#include "platform/input/axes.h"
#include "platform/input/back_key.h"
#include "platform/input/pointer_input.h"

namespace engine::gl {

namespace {
constexpr float kStickDeadZone = 0.15f;
constexpr int kFirstFingerPointer = 1;  // pointer 0 is the mouse

float stick(Sint16 raw) {
  float v = static_cast<float>(raw) / 32767.0f;
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  return clamp(v, -1.0f, 1.0f);
}
}  // namespace

SdlInput::SdlInput(Engine& engine, Window& window, bool playerInput, InputRecorder* recorder)
    : engine_(engine), window_(window), playerInput_(playerInput), recorder_(recorder) {
  // Touches arrive as touches only; SDL would also report them as mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (playerInput_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::warning(std::string("input: game controllers unavailable: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (playerInput_) updateAxes();
}

void SdlInput::pointer(int phase, Vec2 windowPoint, int pointerId) {
  const Vec2 ref = ScreenFit::forWindow(window_.width(), window_.height()).toReference(windowPoint);
  const auto p = static_cast<input::PointerPhase>(phase);
  input::queuePointer(engine_, p, ref, pointerId);
  if (recorder_ && pointerId == 0)
    recorder_->pointer(p == input::PointerPhase::Press ? "down" : p == input::PointerPhase::Drag ? "move" : "up", ref);
}

void SdlInput::handle(const SDL_Event& e) {
  auto mousePoint = [&](int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(e.window.windowID), &w, &h);
    const float sx = w > 0 ? static_cast<float>(window_.width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(window_.height()) / static_cast<float>(h) : 1.0f;
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(window_.height()) - static_cast<float>(y) * sy};
  };
  auto fingerPoint = [&](float x, float y) {
    return Vec2{x * static_cast<float>(window_.width()), (1.0f - y) * static_cast<float>(window_.height())};
  };
  using P = input::PointerPhase;
  switch (e.type) {
    case SDL_QUIT: quitApplication(engine_); return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        window_.refreshSize();
      return;
    default: break;
  }
  if (!playerInput_) return;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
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
    case SDL_MOUSEMOTION: pointer(static_cast<int>(P::Drag), mousePoint(e.motion.x, e.motion.y), 0); break;
    case SDL_FINGERDOWN: {
      const int id = kFirstFingerPointer + static_cast<int>(fingers_.size());
      fingers_[static_cast<long long>(e.tfinger.fingerId)] = id;
      pointer(static_cast<int>(P::Press), fingerPoint(e.tfinger.x, e.tfinger.y), id);
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
      if (it == fingers_.end()) break;
      const bool up = e.type == SDL_FINGERUP;
      pointer(static_cast<int>(up ? P::Release : P::Drag), fingerPoint(e.tfinger.x, e.tfinger.y), it->second);
      if (up) fingers_.erase(it);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int held = e.type == SDL_KEYDOWN ? 1 : 0;
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT: case SDL_SCANCODE_A: left_ = held; break;
        case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_D: right_ = held; break;
        case SDL_SCANCODE_UP: case SDL_SCANCODE_W: up_ = held; break;
        case SDL_SCANCODE_DOWN: case SDL_SCANCODE_S: down_ = held; break;
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK:
          if (held && !e.key.repeat) {
            input::pressBackKey(engine_);
            if (recorder_) recorder_->back();
          }
          break;
        default: break;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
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
      padX_ = padY_ = padThrottle_ = 0;
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: padX_ = stick(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_LEFTY: padY_ = -stick(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
          auto* c = static_cast<SDL_GameController*>(controllers_[e.caxis.which]);
          if (!c) break;
          padThrottle_ = stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) -
                         stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
          break;
        }
        default: break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
        input::pressBackKey(engine_);
        if (recorder_) recorder_->back();
      }
      break;
    default: break;
  }
}

void SdlInput::setAxis(const char* name, float value, float& written) {
  // Only changes are written, so on-screen controls and scripts keep the axes otherwise.
  if (value == written) return;
  written = value;
  engine_.use<Axes>().set(name, value);
  if (recorder_) recorder_->axis(name, value);
}

void SdlInput::updateAxes() {
  const float keysX = static_cast<float>(right_ - left_), keysY = static_cast<float>(up_ - down_);
  const float padY = padThrottle_ != 0 ? padThrottle_ : padY_;
  setAxis("Horizontal", keysX != 0 ? keysX : padX_, writtenHorizontal_);
  setAxis("Vertical", keysY != 0 ? keysY : padY, writtenVertical_);
}

}  // namespace engine::gl
