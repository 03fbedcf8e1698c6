#include "platform/data/quoted_value.h"

namespace engine {

std::string shortened(std::string_view value) {
  size_t chars = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    // A character starts at every byte that does not continue a UTF-8 sequence.
    if ((static_cast<unsigned char>(value[i]) & 0xC0u) == 0x80u) continue;
    if (chars++ == kMaxQuotedChars) return std::string(value.substr(0, i)) + "\u2026";
  }
  return std::string(value);
}

std::string quotedValue(std::string_view value) { return "\"" + shortened(value) + "\""; }

}  // namespace engine
