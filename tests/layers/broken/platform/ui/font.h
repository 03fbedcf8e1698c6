#pragma once
#include <stb_truetype.h>
