#include "platform/audio/clip_file.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/data/json_file.h"

namespace engine {
namespace {
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct WavHeader {
  float seconds = -1;  // negative: not a readable WAV file
  uint32_t dataBytes = 0;
};

WavHeader readWavHeader(const std::string& path) {
  // Only a regular file is opened: a pipe or a device at that path would block the read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return {};
  uint32_t byteRate = 0;
  // Walks the chunks: "fmt " gives the byte rate, "data" the length. Bounded by the file.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
    const uint32_t size = le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return {};
      byteRate = le32(fmt + 8);
      if (le16(fmt + 12) == 0) return {};
      in.seekg(static_cast<std::streamoff>(size - sizeof fmt + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (byteRate == 0) return {};
      return {static_cast<float>(static_cast<double>(size) / byteRate), size};
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return {};
}
}  // namespace

float wavFileSeconds(const std::string& path) { return readWavHeader(path).seconds; }

std::string clipFileProblem(const std::string& path) {
  const WavHeader header = readWavHeader(path);
  if (header.seconds > kMaxClipSeconds)
    return fmt::format("it holds {:.0f} s of sound, more than {:.0f} s", header.seconds,
                       kMaxClipSeconds);
  if (header.dataBytes > kMaxClipBytes)
    return fmt::format("it holds {} bytes of sound, more than {}", header.dataBytes, kMaxClipBytes);
  return {};
}

AudioClipRef loadClip(std::string_view name) {
  const std::string path = assetPath("sounds/" + std::string(name) + ".wav");
  const float seconds = wavFileSeconds(path);
  if (seconds < 0) {
    log::warning("Sound file missing or unreadable: " + path);
    return makeAudioClip(std::string(name), 0);
  }
  if (const std::string problem = clipFileProblem(path); !problem.empty()) {
    log::warning("Sound file " + path + ": " + problem + "; the clip is silent");
    return makeAudioClip(std::string(name), 0);
  }
  return makeAudioClip(std::string(name), seconds);
}

}  // namespace engine
