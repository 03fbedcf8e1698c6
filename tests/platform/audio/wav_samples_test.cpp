// WAV files decoded without a sound library, mixed down to mono at the output's rate.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/wav_samples.h"
#include "tests/support/little_endian.h"

namespace {

using testing_support::put16;
using testing_support::put32;

/// A WAV file of `data` bytes; `dataLength` as the header claims it (default: its size).
std::string wav(int format, int channels, uint32_t rate, int bits, const std::string& data,
                int64_t dataLength = -1) {
  // Built apart from the body so that its size can be written ahead of it: 2+2+4+4+2+2 = 16 bytes.
  std::string fmt;
  put16(fmt, static_cast<uint32_t>(format));
  put16(fmt, static_cast<uint32_t>(channels));
  put32(fmt, rate);
  put32(fmt, rate * static_cast<uint32_t>(channels * bits / 8));
  // Bytes in one frame across the channels: 4 for 16-bit stereo. Whole-number division makes it 0
  // for 4-bit mono.
  put16(fmt, static_cast<uint32_t>(channels * bits / 8));
  put16(fmt, static_cast<uint32_t>(bits));
  std::string body = "WAVE";
  body += "LIST";  // a chunk the decoder skips
  // The size leaves out the pad byte, so a reader has to step over 4 bytes, not 3, to find the
  // format chunk.
  put32(body, 3);
  body += "abc";
  body += '\0';  // the pad byte of an odd chunk
  body += "fmt ";
  put32(body, static_cast<uint32_t>(fmt.size()));
  body += fmt;
  body += "data";
  put32(body,
        static_cast<uint32_t>(dataLength < 0 ? static_cast<int64_t>(data.size()) : dataLength));
  body += data;
  std::string file = "RIFF";
  // Counts what follows this field, from "WAVE" on, and uses the real size even when the data
  // chunk claims another.
  put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

std::string pcm16(const std::vector<int16_t>& samples) {
  std::string s;
  // The cast keeps the two's complement bits: -8192 becomes 0xE000, stored low byte first as 00
  // E0.
  for (int16_t v : samples) put16(s, static_cast<uint16_t>(v));
  return s;
}

// Also checks on each call that an error text is set exactly when decoding fails, so callers can
// judge by the samples alone.
std::vector<float> decode(const std::string& file, int rate, std::string* errorOut = nullptr) {
  std::vector<float> samples;
  std::string error;
  const bool ok = engine::decodeWav(file, rate, samples, error);
  if (errorOut) *errorOut = error;
  EXPECT_EQ(ok, error.empty()) << error;
  return samples;
}

// Each file holds 0.5 and -0.25. 8-bit samples are unsigned around 128, so 192 gives 64/128 and 96
// gives -32/128; the wider integers are signed, as in 16384/32768.
TEST(WavSamples, EachSampleFormatDecodesToTheSameLevels) {
  std::string float32;
  for (float f : {0.5f, -0.25f}) {
    uint32_t u = 0;
    // Copies the float's bits unchanged, so put32 can write them as an integer.
    std::memcpy(&u, &f, sizeof u);
    put32(float32, u);
  }
  const struct {
    const char* kind;
    std::string file;
  } cases[] = {
      {"8-bit", wav(1, 1, 8000, 8, std::string{static_cast<char>(192), static_cast<char>(96)})},
      {"16-bit", wav(1, 1, 8000, 16, pcm16({16384, -8192}))},
      {"24-bit", wav(1, 1, 8000, 24, std::string("\x00\x00\x40\x00\x00\xe0", 6))},
      {"32-bit", wav(1, 1, 8000, 32, std::string("\x00\x00\x00\x40\x00\x00\x00\xe0", 8))},
      {"float", wav(3, 1, 8000, 32, float32)},
  };
  for (const auto& c : cases) {
    const std::vector<float> s = decode(c.file, 8000);
    ASSERT_EQ(s.size(), 2u) << c.kind;
    EXPECT_NEAR(s[0], 0.5f, 1e-6) << c.kind;
    EXPECT_NEAR(s[1], -0.25f, 1e-6) << c.kind;
  }
}

TEST(WavSamples, ChannelsAreMixedDownToMono) {
  // Samples alternate between channels: 0.5 and 0 average to 0.25, then -0.5 and -0.5 to -0.5.
  const std::vector<float> s = decode(wav(1, 2, 8000, 16, pcm16({16384, 0, -16384, -16384})), 8000);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(s[0], 0.25f, 1e-6);
  EXPECT_NEAR(s[1], -0.5f, 1e-6);
}

TEST(WavSamples, ResampledLinearlyToTheOutputRate) {
  const std::vector<float> up = decode(wav(1, 1, 4000, 16, pcm16({0, 16384, 0, -16384})), 8000);
  ASSERT_EQ(up.size(), 8u);
  // Odd outputs fall halfway between two inputs, as 0.25 between 0 and 0.5. The last falls after
  // the final input, with nothing to blend towards, and repeats it.
  const float expected[] = {0, 0.25f, 0.5f, 0.25f, 0, -0.25f, -0.5f, -0.5f};
  for (size_t i = 0; i < up.size(); ++i) EXPECT_NEAR(up[i], expected[i], 1e-6) << i;
  const std::vector<float> down =
      decode(wav(1, 1, 8000, 16, pcm16({0, 1, 16384, 1, -16384, 1})), 4000);
  ASSERT_EQ(down.size(), 3u);
  // Halving the rate reads inputs 0, 2 and 4. Averaging 16384 with the 1 beside it would give
  // about 0.25 and fail here.
  EXPECT_NEAR(down[1], 0.5f, 1e-6);
  EXPECT_NEAR(down[2], -0.5f, 1e-6);
}

TEST(WavSamples, ACutOffFilePlaysWhatItHolds) {
  // The header claims 1000 bytes but 5 follow: two whole samples and a lone byte that makes no
  // sample.
  const std::vector<float> s =
      decode(wav(1, 1, 8000, 16, pcm16({16384, 16384}) + "\x01", 1000), 8000);
  EXPECT_EQ(s.size(), 2u);
}

TEST(WavSamples, FilesItCannotReadAreRefusedWithAReason) {
  // The "no data" file is cut after 48 bytes: 12 of RIFF header, 12 of padded LIST chunk and 24 of
  // format chunk, so it ends just before "data".
  const struct {
    const char* kind;
    std::string file;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a RIFF WAVE file"},
      {"not RIFF", "RIFX" + wav(1, 1, 8000, 16, pcm16({1})).substr(4), "not a RIFF WAVE file"},
      {"ADPCM", wav(2, 1, 8000, 4, "\x12\x34"), "no PCM format chunk"},
      {"12-bit", wav(1, 1, 8000, 12, pcm16({1})), "no PCM format chunk"},
      {"no channels", wav(1, 0, 8000, 16, pcm16({1})), "no PCM format chunk"},
      {"rate 0", wav(1, 1, 0, 16, pcm16({1})), "no PCM format chunk"},
      {"no data", wav(1, 1, 8000, 16, "").substr(0, 12 + 12 + 8 + 16), "no data chunk"},
      // 601 one-byte samples at one a second: more than ten minutes.
      {"too long", wav(1, 1, 1, 8, std::string(601, '\x80')), "more than 600 s"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::vector<float> s = decode(c.file, 8000, &error);
    EXPECT_TRUE(s.empty()) << c.kind;
    // The reason need only appear somewhere in the message, so other wording around it may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.kind << ": " << error;
  }
}

}  // namespace
