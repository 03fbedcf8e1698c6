#pragma once
#include "ads/banner.h"
#include "menu/panel.h"
