// Scenario scripts: any text parses to commands or names its first bad line, and every
// number it accepts is finite.

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/script/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::script::Scenario scenario = engine::script::parseScenario(text);
  int previousLine = 0;
  for (const engine::script::Command& c : scenario.commands) {
    if (c.line <= previousLine || !std::isfinite(c.number) || !std::isfinite(c.number2)) abort();
    previousLine = c.line;
  }
  if (scenario.error && scenario.error->line <= previousLine) abort();
  return 0;
}
