#pragma once
// Little-endian fields appended to a byte string, for tests that lay out binary files
// (WAV headers and chunks) by hand.

#include <cstdint>
#include <string>

namespace testing_support {

inline void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}

inline void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

}  // namespace testing_support
