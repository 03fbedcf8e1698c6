#pragma once
// The short list of keys the start and pause panels show for the level's vehicle, made from
// the controls file so that it names the keys actually bound (the first key of each action;
// controller inputs are left out); the label breaks it into lines:
//   "Return: OK, Up / Down: drive / brake, Left / Right: steer, Escape: pause"

#include <string>

#include "platform/input/controls.h"

namespace scenes {

enum class HintPanel { Start, Pause };

std::string keyHint(const engine::input::ControlTable& table, bool aeroplane, HintPanel panel);

}  // namespace scenes
