/*
 * Decodes a whole WAV file in memory to mono floats at the wanted rate. The layout walk finds the
 * format and the data, decodeWav refuses what it cannot read, then averages each frame's channels
 * and, if the rates differ, resamples the result. The output is cleared first, so a refused file
 * leaves it empty.
 */
#include "platform/audio/wav_samples.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "platform/audio/clip_file.h"
#include "platform/audio/wav_layout.h"

namespace engine {

namespace {
/// One sample of `bits` at `p` as -1..1 (`isFloat`: IEEE 32-bit).
float sampleAt(const unsigned char* p, int bits, bool isFloat) {
  switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(littleEndian16(p))) / 32768.0f;
    case 24: {
      // Placed in the top three bytes of a 32-bit word, so the top byte carries the sign.
      const uint32_t u = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                         static_cast<uint32_t>(p[2]) << 24;
      return static_cast<float>(static_cast<int32_t>(u)) / 2147483648.0f;
    }
    default: {
      const uint32_t u = littleEndian32(p);
      if (isFloat) {
        float f = 0;
        std::memcpy(&f, &u, sizeof f);
        // NaN is the one value unequal to itself; it becomes silence, since clamp would let it
        // through.
        return f == f ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
      }
      return static_cast<float>(static_cast<int32_t>(u)) / 2147483648.0f;
    }
  }
}
}  // namespace

bool decodeWav(std::string_view bytes, int rate, std::vector<float>& samples, std::string& error) {
  samples.clear();
  WavLayout layout;
  if (!readWavLayout(bytes, layout)) {
    error = "not a RIFF WAVE file";
    return false;
  }
  const int channels = layout.channels, bits = layout.bits, format = layout.format;
  const uint32_t fileRate = layout.rate;
  const bool isFloat = format == 3 && bits == 32;
  if (!layout.hasFormat || channels <= 0 || fileRate == 0 || !(format == 1 || isFloat) ||
      !(bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
    error = "no PCM format chunk this decoder reads (8, 16, 24 or 32 bits, or 32-bit float)";
    return false;
  }
  if (!layout.hasData) {
    error = "no data chunk";
    return false;
  }
  // A cut-off file plays what it holds.
  const auto* pcm = reinterpret_cast<const unsigned char*>(bytes.data()) + layout.dataOffset;
  // The subtraction cannot wrap: the data chunk's header was read in full, so dataOffset is at
  // most the size of the file.
  const size_t pcmBytes =
      std::min<size_t>(layout.dataBytes, bytes.size() - static_cast<size_t>(layout.dataOffset));
  const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
  // Whole frames only: 16-bit stereo has 4-byte frames, so 10 bytes give 2 frames and the last 2
  // bytes are dropped.
  const size_t frames = pcmBytes / frameBytes;
  // Checked before the mono buffer is allocated, so an overlong file costs no memory for its
  // samples.
  if (static_cast<double>(frames) / fileRate > kMaxClipSeconds) {
    error = fmt::format("it holds {:.0f} s of sound, more than {:.0f} s",
                        static_cast<double>(frames) / fileRate, kMaxClipSeconds);
    return false;
  }
  std::vector<float> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c)
      sum += sampleAt(pcm + f * frameBytes + static_cast<size_t>(c) * (bits / 8), bits, isFloat);
    mono[f] = sum / static_cast<float>(channels);
  }
  // A rate of 0 or less keeps the file's own rate.
  if (rate <= 0 || static_cast<uint32_t>(rate) == fileRate || mono.empty()) {
    samples = std::move(mono);
    return true;
  }
  // Linear resampling to the output rate.
  const double step = static_cast<double>(fileRate) / rate;
  // From 22050 to 44100 the step is 0.5, so 100 frames become 200.
  const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
  samples.resize(outFrames);
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto j = static_cast<size_t>(at);
    // Holds the last frame where there is none after it: in that example output 199 stands at
    // 99.5, and both neighbours are frame 99.
    const size_t k = std::min(j + 1, frames - 1);
    const auto frac = static_cast<float>(at - static_cast<double>(j));
    samples[i] = mono[j] + (mono[k] - mono[j]) * frac;
  }
  return true;
}

}  // namespace engine
