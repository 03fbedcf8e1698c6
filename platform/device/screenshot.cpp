#include "platform/device/screenshot.h"

#include "platform/core/engine.h"

namespace engine {

bool saveScreenshot(const Engine& engine, const std::string& path, std::string& error) {
  auto* taker = engine.service<ScreenshotTaker>();
  if (!taker) {
    error = "no window to take a screenshot of (headless run)";
    return false;
  }
  return taker->saveScreenshot(path, error);
}

}  // namespace engine
