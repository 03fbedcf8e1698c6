/*
 * Finds the length and size of a WAV file from its headers and makes clips by name.
 * readWavHeader() does the reading for both wavFileSeconds() and clipFileProblem(); loadClip()
 * asks the first whether the file is readable, then the second whether it is within the limits,
 * and falls back to a clip of length 0 with a warning.
 */
#include "platform/audio/clip_file.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "platform/audio/wav_layout.h"
#include "platform/core/log.h"
#include "platform/data/json_file.h"

namespace engine {
namespace {
struct WavHeader {
  float seconds = -1;  // negative: not a readable WAV file
  uint32_t dataBytes = 0;
};

WavHeader readWavHeader(const std::string& path) {
  // Only a regular file is opened: a pipe or a device at that path would block the read.
  std::error_code ec;
  // The overload with an error code reports a missing or inaccessible path as false and does not
  // throw.
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  // Chunks are skipped by seeking: only the headers are read, never the samples.
  const WavReader read = [&in](uint64_t offset, size_t size, unsigned char* out) -> size_t {
    // A short read leaves the stream in a failed state, in which the next seek would fail too, so
    // the flags are reset for each request.
    in.clear();
    if (!in.seekg(static_cast<std::streamoff>(offset))) return 0;
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<size_t>(in.gcount());
  };
  WavLayout layout;
  // A zero byte rate must be turned away here because the length below divides by it.
  if (!readWavLayout(read, layout) || !layout.hasFormat || !layout.hasData ||
      layout.byteRate == 0 || layout.blockAlign == 0)
    return {};
  // 176400 data bytes at 88200 bytes a second give 2 s.
  return {static_cast<float>(static_cast<double>(layout.dataBytes) / layout.byteRate),
          layout.dataBytes};
}
}  // namespace

float wavFileSeconds(const std::string& path) { return readWavHeader(path).seconds; }

std::string clipFileProblem(const std::string& path) {
  const WavHeader header = readWavHeader(path);
  // An unreadable file has -1 seconds and 0 bytes, so it passes both tests and yields no problem;
  // callers must detect that case separately, as loadClip() does.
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
