#pragma once
// The desktop front end: a window that shows the game, SDL input into the platform's input
// and the sources' sound through SDL audio. Registered with the engine, it draws at the
// frame's drawing step (the 3D pass, then the UI on top), swaps (waiting for vsync when it
// is on), then takes the window's events, which the input service applies at the next
// frame's input phase. Nothing above platform/ sees which front end runs.
//
//   std::string error;
//   auto desktop = engine::gl::Desktop::open(game, options, error);  // null: see error
//
// A minimised window skips drawing (the game goes on). Screenshots draw the current state
// again and write it as a PNG, so they show what the last frame showed.

#include <memory>
#include <string>

#include "platform/device/screenshot.h"
#include "platform/gl/frame_stats.h"
#include "platform/gl/window.h"

namespace engine {
class Engine;
namespace render {
struct SceneDrawList;
}
}  // namespace engine

namespace engine::gl {

struct DesktopOptions {
  WindowOptions window;
  /// Whether the player's mouse, keys and controllers reach the game (off while a script
  /// drives it, so a script gives the same results in a window as headless).
  bool playerInput = true;
  /// Write the player's input as a replayable scenario script here (empty: no recording).
  std::string recordPath;
  bool sound = true;
  /// Whether each frame draws and swaps. Off, frames only take the window's events and feed
  /// the sound, and a picture is drawn on request (render(), screenshots): for tests and
  /// tools that step many frames and look at a few.
  bool drawFrames = true;
};

class Desktop : public ScreenshotTaker {
 public:
  /// Null with `error` when the window cannot be opened or (`recordingFailed` set, when
  /// given) the recording cannot be written.
  static std::unique_ptr<Desktop> open(Engine& engine, const DesktopOptions& options,
                                       std::string& error, bool* recordingFailed = nullptr);
  ~Desktop() override;

  void draw() override;
  bool saveScreenshot(const std::string& path, std::string& error) override;

  /// Draws the current state into the back buffer without swapping (tests, screenshots).
  void render();
  /// Shows what render() drew (waiting for vsync when it is on): the end of a frame.
  void present();
  /// RGBA rows from the top, of what render() drew last.
  std::vector<uint8_t> readPixels() const;
  /// Notes one frame of `seconds` for the recording (the loop calls it before each frame).
  void recordFrame(double seconds);
  /// Writes the rest of the recording and closes it: false with `error` when any of it could
  /// not be written. True when nothing is recorded.
  bool finishRecording(std::string& error);

  Window& window();
  const FrameStats& lastFrame() const;
  /// The 3D scene's draw list of the last render().
  const render::SceneDrawList& lastSceneList() const;
  bool hasSound() const;

 private:
  Desktop();
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

/// Writes RGBA rows (from the top) to `path` as a PNG; false with `error` on failure (a
/// full disk, an unwritable path).
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error);

}  // namespace engine::gl
