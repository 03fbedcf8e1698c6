#pragma once
// Screenshots of the game's screen. A front end that draws (the desktop window) registers a
// ScreenshotTaker with the engine; headless there is none and a request reports why.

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

/// Saves a screenshot through `engine`'s front end; false with `error` when there is no
/// window or the file cannot be written.
bool saveScreenshot(const Engine& engine, const std::string& path, std::string& error);

}  // namespace engine
