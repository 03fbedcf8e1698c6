#pragma once
// One entry of the level carousel: the level number as text and the level's picture.

#include <string>

struct LevelCellData {
  std::string Message;     // level number 1 to 15 in decimal; not displayed
  std::string LevelImage;  // picture (sprite name) of the level
};
