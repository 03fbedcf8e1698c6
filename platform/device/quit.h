#pragma once
// Quitting the application. The request only sets a flag (and writes the log line
// "Application quit requested"); the executable's loop reads it after each frame and
// stops with exit code 0.

namespace engine {

void quitApplication();
bool quitRequested();
/// Clears the request (test fixtures, a new run).
void resetQuitRequest();

}  // namespace engine
