#pragma once
// Screenshots of the game's screen. A front end that draws (the desktop window) registers a
// ScreenshotTaker with the engine; headless there is none and a request reports why. A
// screenshot never replaces a kept file (kept_files.h): that request is refused before
// anything is drawn or written.

#include <string>

#include "platform/core/service.h"

namespace engine {

class Engine;

class ScreenshotTaker : public EngineService {
 public:
  /// Writes the screen as it stands (the last frame's state) to `path` as a PNG. False with
  /// `error` set when that fails.
  virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
};

enum class ScreenshotResult {
  Saved,
  NoWindow,    // headless: nothing to take
  Refused,     // the path is a kept file (the store, an asset)
  NotWritten,  // the file could not be written (full disk, unwritable path)
};

/// Saves a screenshot through `engine`'s front end; anything but Saved comes with `error`.
ScreenshotResult saveScreenshot(const Engine& engine, const std::string& path, std::string& error);

}  // namespace engine
