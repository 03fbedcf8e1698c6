/*
 * Decides between a desktop window and a headless run, opens the window and completes its output
 * files at the end. addFrontEndOptions() has the parser fill FrontEndOptions, openFrontEnd() turns
 * them into a FrontEnd before the run, and finishFrontEnd() takes that same FrontEnd after the
 * last frame. A null desktop with exitCode 0 means headless; with another code it means the run
 * must not start.
 */
#include "app/front_end.h"

#include <charconv>
#include <ostream>

#include "platform/core/log.h"
#include "platform/data/output_file.h"
#include "platform/device/url.h"
#include "platform/gl/drawable_size.h"

namespace app {

namespace {
constexpr int kNoWindowExit = 5;  // beside the exit codes of main.cpp

// For "1280x720" the first number stops at the x and the second must stop at the end of the text,
// so "1280x" and "1280x720p" are refused. A negative number parses but fails the lower bounds. On
// failure w and h may already have been overwritten.
bool parseSize(const std::string& text, int& w, int& h) {
  // from_chars: a number too large for an int is refused, not undefined as with sscanf.
  const char* const end = text.data() + text.size();
  auto [afterWidth, widthError] = std::from_chars(text.data(), end, w);
  if (widthError != std::errc() || afterWidth == end || (*afterWidth != 'x' && *afterWidth != 'X'))
    return false;
  auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, h);
  return heightError == std::errc() && afterHeight == end && w >= 160 && h >= 90 &&
         w <= engine::gl::kMaxDrawableSide && h <= engine::gl::kMaxDrawableSide;
}
}  // namespace

void addFrontEndOptions(CLI::App& app, FrontEndOptions& o) {
  auto* window =
      app.add_flag("--window", o.window, "Open the game window (fail when there is no display)");
  auto* headless =
      app.add_flag("--headless", o.headless, "Run without a window, on the simulated clock");
  // Giving both flags is a parse error, so openFrontEnd() need not choose between them.
  window->excludes(headless);
  app.add_option("--size", o.size, "Window size in pixels, WxH (default 1280x720)");
  app.add_flag("--fullscreen", o.fullscreen, "Fill the screen with the window");
  app.add_option("--screenshot", o.screenshot,
                 "Write a PNG of the last frame to this file (needs a window)");
  app.add_option(
      "--record", o.record,
      "Write the player's input in the window as a scenario script that replays headless");
}

FrontEnd openFrontEnd(engine::Engine& game, const FrontEndOptions& o, bool scriptRun,
                      std::ostream& err) {
  FrontEnd f;
  engine::gl::DesktopOptions d;
  // An empty size keeps the window's default; a malformed one is refused even when the run would
  // be headless.
  if (!o.size.empty() && !parseSize(o.size, d.window.width, d.window.height)) {
    err << "--size: expected WIDTHxHEIGHT from 160x90 to 16384x16384, got \"" << o.size << "\"\n";
    f.exitCode = 2;
    return f;
  }
  bool wantWindow = o.window;
  // The display is probed only when neither a flag nor a script settles the matter. An explicit
  // --window skips the probe, so a missing display ends in an error instead of a quiet headless
  // run.
  if (!o.window && !o.headless && !scriptRun) {
    wantWindow = engine::gl::displayAvailable();
    if (!wantWindow)
      engine::log::info("No display found: running headless (--window requires one)");
  }
  if (!wantWindow) {
    if (!o.record.empty()) {
      err << "--record needs a window: it records what a player does in it\n";
      f.exitCode = 2;
    }
    return f;
  }
  d.window.fullscreen = o.fullscreen;
  d.playerInput = !scriptRun;
  d.recordPath = o.record;
  std::string error;
  bool recordingFailed = false;
  f.desktop = engine::gl::Desktop::open(game, d, error, &recordingFailed);
  // A player's window opens store and web links in the desktop's browser; a script's window
  // only reports them, like a headless run.
  if (f.desktop && !scriptRun) engine::setLinkOpener(game, std::string(engine::kSystemLinkOpener));
  // Both failures leave desktop null and share the error text; recordingFailed tells an unwritable
  // recording (exit 6) from a window that did not open (exit 5).
  if (!f.desktop && recordingFailed) {
    err << "--record: " << error << "\n";
    f.exitCode = engine::kExitOutputNotWritten;
  } else if (!f.desktop) {
    err << "Cannot open the game window: " << error
        << ".\nThe game needs OpenGL 3.3 and a display; run it with --headless to play without a "
           "window.\n";
    f.exitCode = kNoWindowExit;
  }
  return f;
}

int finishFrontEnd(FrontEnd& f, const FrontEndOptions& o, std::ostream& err) {
  int status = 0;
  std::string error;
  // A failed recording is only noted here, so that the screenshot is still attempted.
  if (f.desktop && !f.desktop->finishRecording(error)) {
    err << "--record: " << error << "; the recording is incomplete\n";
    status = engine::kExitOutputNotWritten;
  }
  if (o.screenshot.empty()) return status;
  if (!f.desktop) {
    err << "--screenshot needs a window; run with --window\n";
    return 1;
  }
  if (!f.desktop->saveScreenshot(o.screenshot, error)) {
    err << "--screenshot: " << error << "\n";
    return engine::kExitOutputNotWritten;
  }
  return status;
}

}  // namespace app
