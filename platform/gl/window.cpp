/*
 * Opens an SDL window with its GL context, tracks its size in pixels and reads frames back. open
 * starts the video subsystem, creates window and context, then reads the driver's limits, which
 * refreshSize needs for clamping. width_ and height_ change in refreshSize alone, so it has to be
 * called after a resize. The GL calls here act on the current context, which has to be this
 * window's.
 */
#include "platform/gl/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/gl/drawable_size.h"

namespace engine::gl {

namespace {
SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

// A variable set to an empty string counts as unset.
bool hasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

/// Keeps SDL's video subsystem started while a window (or a probe) needs it. Unless
/// SDL_VIDEODRIVER names a driver, only a real display counts: SDL would otherwise fall back
/// to drawing offscreen, a window nobody sees.
bool startVideo(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (!hasEnv("SDL_VIDEODRIVER")) {
    if (!hasEnv("WAYLAND_DISPLAY") && !hasEnv("DISPLAY")) {
      error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
    // An X display alone: skip SDL's probe of Wayland, which complains on stderr.
    if (!hasEnv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("no display: {}", SDL_GetError());
    return false;
  }
  return true;
}
}  // namespace

// Video already running may be in use by a window, so it is left alone; otherwise this call starts
// it, counts the displays and stops it again.
bool displayAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  std::string ignored;
  if (!startVideo(ignored)) return false;
  bool ok = SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  if (!startVideo(error)) return nullptr;
  // SDL reads these when it creates the window and context, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  // From here w owns what is made: an early return runs ~Window, which skips handles still null.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) {
    error = fmt::format("cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(sdl(w->window_));
  if (!w->context_) {
    error = fmt::format("OpenGL 3.3 core is not available ({})", SDL_GetError());
    return nullptr;
  }
  // epoxy gives the version as 10 * major + minor: 3.3 is 33, and 21 is printed as 2.1.
  if (epoxy_gl_version() < 33) {
    error = fmt::format("OpenGL 3.3 core is not available (the driver offers {}.{})",
                        epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  GLint viewport[2] = {0, 0}, renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  // The smaller limit counts: a viewport of 32768 with a renderbuffer of 16384 gives 16384. A
  // renderbuffer limit of 0 is ignored.
  w->maxWidth_ = renderbuffer > 0 ? std::min(viewport[0], renderbuffer) : viewport[0];
  w->maxHeight_ = renderbuffer > 0 ? std::min(viewport[1], renderbuffer) : viewport[1];
  const DrawableSize most =
      clampDrawableSize({kMaxDrawableSide, kMaxDrawableSide}, w->maxWidth_, w->maxHeight_);
  SDL_SetWindowMaximumSize(sdl(w->window_), most.width, most.height);
  w->refreshSize();
  return w;
}

// The context goes before its window, and both before the video subsystem they depend on.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(sdl(window_));
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::refreshSize() {
  DrawableSize drawable;
  SDL_GL_GetDrawableSize(sdl(window_), &drawable.width, &drawable.height);
  const DrawableSize drawn = clampDrawableSize(drawable, maxWidth_, maxHeight_);
  width_ = drawn.width;
  height_ = drawn.height;
  if (drawn == drawable) return;
  // Made larger than the driver draws (by the window manager or another program, past the
  // window's maximum size): ask for the largest size drawn, in window units.
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(sdl(window_), &windowWidth, &windowHeight);
  log::warning(fmt::format("Window: {}x{} pixels is larger than can be drawn; drawing {}x{}",
                           drawable.width, drawable.height, drawn.width, drawn.height));
  // Window units can differ from pixels, so a side is scaled by drawn over drawable: window 10000,
  // drawn 16384 and drawable 20000 give 8192. Multiplying before dividing keeps the precision, and
  // long long holds the larger product. A drawable side of 0 returns the window side, avoiding a
  // division by zero.
  auto scaled = [](int window, int drawnSide, int drawableSide) {
    return drawableSide > 0
               ? static_cast<int>(static_cast<long long>(window) * drawnSide / drawableSide)
               : window;
  };
  SDL_SetWindowSize(sdl(window_), scaled(windowWidth, drawn.width, drawable.width),
                    scaled(windowHeight, drawn.height, drawable.height));
}

// A hidden window answers false even if it is also minimised.
bool Window::minimised() const {
  return (SDL_GetWindowFlags(sdl(window_)) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) ==
         SDL_WINDOW_MINIMIZED;
}

uint32_t Window::id() const { return SDL_GetWindowID(sdl(window_)); }

void Window::swap() { SDL_GL_SwapWindow(sdl(window_)); }

// GL hands over rows from the bottom up; with height 3, output row 0 copies row 2. The default
// framebuffer has to be bound, as GL_BACK names one of its buffers.
std::vector<uint8_t> Window::readPixels() const {
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> rows(bottomUp.size());
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * stride, stride,
                rows.data() + static_cast<size_t>(y) * stride);
  return rows;
}

std::string Window::driverDescription() const {
  auto str = [](GLenum e) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + ", " + str(GL_RENDERER);
}

}  // namespace engine::gl
