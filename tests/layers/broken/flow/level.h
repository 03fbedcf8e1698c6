#pragma once
#include <sqlite3.h>
#include <emscripten/html5.h>
