#pragma once
// The level carousel's snapping scroll view: the platform's carousel over the level cells'
// data and the carousel's selection context.

#include "menu/level_carousel_context.h"
#include "menu/level_cell_data.h"
#include "platform/ui/level_carousel_view.h"

class LevelCarouselView : public engine::LevelCarouselView<LevelCellData, LevelCarouselContext> {};
