#pragma once
// Quitting the application. The request only sets a flag of the engine (and writes the log
// line "Application quit requested"); the executable's loop reads it after each frame and
// stops with exit code 0. A fresh engine has no request.

namespace engine {

class Engine;

void quitApplication(Engine& engine);
bool quitRequested(Engine& engine);
/// Clears the request (a new run on the same engine).
void resetQuitRequest(Engine& engine);

}  // namespace engine
