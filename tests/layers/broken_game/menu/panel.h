#pragma once
#include "flow/level.h"
#include "platform/core/clock.h"
