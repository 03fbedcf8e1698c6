#pragma once
#include "cameras/view.h"
