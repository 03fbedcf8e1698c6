#pragma once
// Whether the screen may go to sleep, kept by each engine (off in a fresh one). Headless
// runs only keep the flag; a window honours it.

namespace engine {

class Engine;

bool keepScreenAwake(Engine& engine);
void setKeepScreenAwake(Engine& engine, bool on);

}  // namespace engine
