/*
 * Checks the path against the engine's kept files, then passes it to the registered
 * ScreenshotTaker and turns its answer into a result.
 */
#include "platform/device/screenshot.h"

#include "platform/core/engine.h"
#include "platform/device/kept_files.h"

namespace engine {

ScreenshotResult saveScreenshot(const Engine& engine, const std::string& path, std::string& error) {
  // Tested before the taker is looked up, so a kept path gives Refused even in a headless run.
  if (const std::string why = outputRefusal(path, keptFiles(engine)); !why.empty()) {
    error = "will not write " + path + ": " + why;
    return ScreenshotResult::Refused;
  }
  auto* taker = engine.service<ScreenshotTaker>();
  if (!taker) {
    error = "no window to take a screenshot of (headless run)";
    return ScreenshotResult::NoWindow;
  }
  return taker->saveScreenshot(path, error) ? ScreenshotResult::Saved
                                            : ScreenshotResult::NotWritten;
}

}  // namespace engine
