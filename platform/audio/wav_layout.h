#pragma once
// The layout of a WAV file as its RIFF chunks tell it: the sample format of its "fmt "
// chunk and where its "data" chunk's samples stand. The one walker of WAV chunks: the clip
// files' header checks read it from a file without loading the samples, the decoder from
// the bytes in memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

struct WavLayout {
  bool hasFormat = false;  // a "fmt " chunk of at least 16 bytes was read
  int format = 0;          // 1 PCM, 3 IEEE float (an extensible file's sub-format)
  int channels = 0;
  uint32_t rate = 0;        // frames a second
  uint32_t byteRate = 0;    // bytes a second
  int blockAlign = 0;       // bytes a frame
  int bits = 0;             // bits a sample
  bool hasData = false;     // a "data" chunk was found
  uint64_t dataOffset = 0;  // where its samples start
  uint32_t dataBytes = 0;   // its length as its header gives it (a cut-off file holds less)
};

/// Fills `out` with `size` bytes from `offset` into the file; how many it could.
using WavReader = std::function<size_t(uint64_t offset, size_t size, unsigned char* out)>;

/// Walks the chunks `read` gives until the format and the data chunk are both found (or
/// the file ends); false when the file does not start as a RIFF WAVE file.
bool readWavLayout(const WavReader& read, WavLayout& layout);
/// The same over a whole file held in memory.
bool readWavLayout(std::string_view bytes, WavLayout& layout);

inline uint16_t littleEndian16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t littleEndian32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace engine
