#pragma once
#include "flow/level.h"
#include "../menu/panel.h"
