#include "platform/device/url.h"

#include <array>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 4> kSchemes = {"http://", "https://", "market://",
                                                      "itms-apps://"};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

/// The link as it can safely stand in a log line: control characters and bytes above
/// ASCII shown as \xNN.
std::string printable(std::string_view url) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : url) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b >= 0x7f) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    } else {
      out += ch;
    }
  }
  return out;
}
}  // namespace

bool isOpenableURL(std::string_view url) {
  for (char ch : url) {
    auto b = static_cast<unsigned char>(ch);
    if (b <= 0x20 || b >= 0x7f) return false;  // spaces, control characters, non-ASCII
  }
  for (std::string_view scheme : kSchemes)
    if (startsWithIgnoringCase(url, scheme)) return url.size() > scheme.size();
  return false;
}

bool openURL(std::string_view url) {
  if (!isOpenableURL(url)) {
    log::warning("Refused to open link: " + printable(url));
    return false;
  }
  // Headless: the link is only reported. A windowed build hands it to the platform's
  // link opener directly (no shell).
  log::info("Opening link: " + std::string(url));
  return true;
}

}  // namespace engine
