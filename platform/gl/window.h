#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context (functions loaded by
// libepoxy). Opening fails with a message, never a crash, when there is no display or the
// driver offers less than OpenGL 3.3. Sizes are in window pixels (the drawable size),
// never more than the driver draws (drawable_size.h): a window made larger from outside is
// drawn at that size and asked back to it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // for tests and benchmarks that only read pixels back
  std::string title = "Skyhaul";
};

/// Whether a display is reachable (SDL's video subsystem starts).
bool displayAvailable();

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens a window; on failure returns null and sets `error`.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Re-reads the drawable size (after a resize event), clamped to what the driver draws.
  void refreshSize();
  bool minimised() const;
  /// SDL's id of the window (what its events carry).
  uint32_t id() const;
  void swap();
  /// The colour buffer of the frame just drawn (before swap), RGBA rows from the top.
  std::vector<uint8_t> readPixels() const;
  /// A short description of the OpenGL driver ("4.5 (Core Profile) Mesa ..., llvmpipe").
  std::string driverDescription() const;

 private:
  Window() = default;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0, height_ = 0;
  int maxWidth_ = 0, maxHeight_ = 0;  // the driver's viewport and renderbuffer limits
};

}  // namespace engine::gl
