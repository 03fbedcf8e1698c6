#include "platform/audio/wav_samples.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "platform/audio/clip_file.h"

namespace engine {

namespace {
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

/// One sample of `bits` at `p` as -1..1 (`isFloat`: IEEE 32-bit).
float sampleAt(const unsigned char* p, int bits, bool isFloat) {
  switch (bits) {
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(le16(p))) / 32768.0f;
    case 24: {
      // Placed in the top three bytes of a 32-bit word, so the top byte carries the sign.
      const uint32_t u = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                         static_cast<uint32_t>(p[2]) << 24;
      return static_cast<float>(static_cast<int32_t>(u)) / 2147483648.0f;
    }
    default: {
      const uint32_t u = le32(p);
      if (isFloat) {
        float f = 0;
        std::memcpy(&f, &u, sizeof f);
        return f == f ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
      }
      return static_cast<float>(static_cast<int32_t>(u)) / 2147483648.0f;
    }
  }
}
}  // namespace

bool decodeWav(std::string_view bytes, int rate, std::vector<float>& samples, std::string& error) {
  samples.clear();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  int channels = 0, bits = 0, format = 0;
  uint32_t fileRate = 0;
  const unsigned char* pcm = nullptr;
  size_t pcmBytes = 0;
  for (size_t at = 12; at + 8 <= size;) {
    const uint32_t length = le32(data + at + 4);
    const size_t body = at + 8;
    const size_t available = size - body;
    if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16 && available >= 16) {
      format = le16(data + body);
      channels = le16(data + body + 2);
      fileRate = le32(data + body + 4);
      bits = le16(data + body + 14);
      if (format == 0xfffe && length >= 26 && available >= 26)
        format = le16(data + body + 24);  // WAVE_FORMAT_EXTENSIBLE: the sub-format's tag
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      pcm = data + body;
      pcmBytes = std::min<size_t>(length, available);  // a cut-off file plays what it holds
    }
    if (length > available) break;
    at = body + length + (length & 1);
  }
  const bool isFloat = format == 3 && bits == 32;
  if (channels <= 0 || fileRate == 0 || !(format == 1 || isFloat) ||
      !(bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
    error = "no PCM format chunk this decoder reads (8, 16, 24 or 32 bits, or 32-bit float)";
    return false;
  }
  if (!pcm) {
    error = "no data chunk";
    return false;
  }
  const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
  const size_t frames = pcmBytes / frameBytes;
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
  if (rate <= 0 || static_cast<uint32_t>(rate) == fileRate || mono.empty()) {
    samples = std::move(mono);
    return true;
  }
  // Linear resampling to the output rate.
  const double step = static_cast<double>(fileRate) / rate;
  const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
  samples.resize(outFrames);
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto j = static_cast<size_t>(at);
    const size_t k = std::min(j + 1, frames - 1);
    const auto frac = static_cast<float>(at - static_cast<double>(j));
    samples[i] = mono[j] + (mono[k] - mono[j]) * frac;
  }
  return true;
}

}  // namespace engine
