#pragma once
// One entry of the level carousel: the level number as text and the level's picture.

#include <string>

struct LevelCellData {
  std::string Message;     // level number (1 upwards) in decimal; not displayed
  std::string LevelImage;  // picture (sprite name) of the level
};
