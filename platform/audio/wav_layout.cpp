/*
 * Finds the sample format and the sample data of a WAV file by hopping from one chunk header to
 * the next through a reader callback, so the samples themselves are never read here. The in-memory
 * overload only wraps its bytes in such a reader and runs the same walk.
 */
#include "platform/audio/wav_layout.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Bounds the walk over a file of many small chunks (each costs a read).
constexpr int kMaxChunks = 1024;
}  // namespace

bool readWavLayout(const WavReader& read, WavLayout& layout) {
  layout = {};
  unsigned char riff[12];
  if (read(0, sizeof riff, riff) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return false;
  uint64_t at = sizeof riff;
  for (int chunk = 0; chunk < kMaxChunks && !(layout.hasFormat && layout.hasData); ++chunk) {
    unsigned char head[8];
    // A short read ends the walk, yet the result is still true: callers must check hasFormat and
    // hasData.
    if (read(at, sizeof head, head) != sizeof head) break;
    const uint32_t length = littleEndian32(head + 4);
    const uint64_t body = at + sizeof head;
    if (std::memcmp(head, "fmt ", 4) == 0 && !layout.hasFormat && length >= 16) {
      unsigned char fmt[26] = {};
      // 26 bytes reach just past the two-byte sub-format at offset 24; a shorter chunk is read
      // only to its own length.
      const size_t got = read(body, std::min<size_t>(length, sizeof fmt), fmt);
      if (got >= 16) {
        layout.hasFormat = true;
        layout.format = littleEndian16(fmt);
        layout.channels = littleEndian16(fmt + 2);
        layout.rate = littleEndian32(fmt + 4);
        layout.byteRate = littleEndian32(fmt + 8);
        layout.blockAlign = littleEndian16(fmt + 12);
        layout.bits = littleEndian16(fmt + 14);
        if (layout.format == 0xfffe && got >= 26)
          layout.format = littleEndian16(fmt + 24);  // WAVE_FORMAT_EXTENSIBLE: the sub-format
      }
    } else if (std::memcmp(head, "data", 4) == 0 && !layout.hasData) {
      layout.hasData = true;
      layout.dataOffset = body;
      layout.dataBytes = length;
    }
    // Chunks are padded to an even length: a body at 20 with length 5 puts the next header at 26.
    at = body + length + (length & 1);
  }
  return true;
}

bool readWavLayout(std::string_view bytes, WavLayout& layout) {
  return readWavLayout(
      [bytes](uint64_t offset, size_t size, unsigned char* out) -> size_t {
        // Tested before the subtraction below, which would otherwise wrap around for an offset
        // past the end.
        if (offset >= bytes.size()) return 0;
        const auto n = static_cast<size_t>(std::min<uint64_t>(size, bytes.size() - offset));
        std::memcpy(out, bytes.data() + offset, n);
        return n;
      },
      layout);
}

}  // namespace engine
