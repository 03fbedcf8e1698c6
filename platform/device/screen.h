#pragma once
// Whether the screen may go to sleep. Headless runs only keep the flag; a window honours it.

namespace engine {

bool keepScreenAwake();
void setKeepScreenAwake(bool on);

}  // namespace engine
