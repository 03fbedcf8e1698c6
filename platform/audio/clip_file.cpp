#include "platform/audio/clip_file.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/data/json_file.h"

namespace engine {
namespace {
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
}  // namespace

float wavFileSeconds(const std::string& path) {
  // Only a regular file is opened: a pipe or a device at that path would block the read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return -1;
  std::ifstream in(path, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return -1;
  uint32_t byteRate = 0;
  // Walks the chunks: "fmt " gives the byte rate, "data" the length. Bounded by the file.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return -1;
    const uint32_t size = le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return -1;
      byteRate = le32(fmt + 8);
      if (le16(fmt + 12) == 0) return -1;
      in.seekg(static_cast<std::streamoff>(size - sizeof fmt + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      return byteRate > 0 ? static_cast<float>(static_cast<double>(size) / byteRate) : -1.0f;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return -1;
}

AudioClipRef loadClip(std::string_view name) {
  const std::string path = assetPath("sounds/" + std::string(name) + ".wav");
  float seconds = wavFileSeconds(path);
  if (seconds < 0) {
    log::warning("Sound file missing or unreadable: " + path);
    seconds = 0;
  }
  return makeAudioClip(std::string(name), seconds);
}

}  // namespace engine
