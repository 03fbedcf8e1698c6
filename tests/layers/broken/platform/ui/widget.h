#pragma once
#include "platform/core/object.h"
#include "flow/level.h"
#include "../../flow/level.h"
