#pragma once
// A display for tests that open the game window: a private Xvfb server (1280x720, 24-bit)
// started on first use and stopped when the test process ends, with Mesa's software OpenGL
// and SDL's silent audio driver, so window tests give the same pixels on any machine.
// DISPLAY is set for this process and the game processes it starts.
//
//   std::string error;
//   ASSERT_TRUE(testing_support::useTestDisplay(error)) << error;

#include <string>

namespace testing_support {

/// Starts the server (once per process); false with `error` when Xvfb cannot run.
bool useTestDisplay(std::string& error);

}  // namespace testing_support
