#include "platform/script/display_text.h"

namespace engine::script {

namespace {

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

/// Length of the valid UTF-8 character that starts `text` (a byte 0x80 or above), or 0.
/// Overlong forms, surrogates and code points above U+10FFFF count as invalid.
size_t utf8Length(std::string_view text) {
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = at(0);
  size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (n == 0 || lead > 0xF4 || text.size() < n) return 0;
  for (size_t i = 1; i < n; ++i)
    if (!continuation(at(i))) return 0;
  unsigned char second = at(1);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second > 0x9F) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second > 0x8F) return 0;  // above U+10FFFF
  return n;
}

void appendEscaped(std::string& out, unsigned char b) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

}  // namespace

std::string displayText(std::string_view text, size_t maxBytes) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (i >= maxBytes) {
      out += "...";
      break;
    }
    auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b == 0x7F) {
      appendEscaped(out, b);
      ++i;
    } else if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
    } else if (size_t n = utf8Length(text.substr(i)); n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      appendEscaped(out, b);
      ++i;
    }
  }
  return out;
}

}  // namespace engine::script
