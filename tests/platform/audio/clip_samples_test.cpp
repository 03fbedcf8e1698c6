// A clip's sound for the front ends' voice mixer: the sounds folder's WAV file, checked by
// its header, decoded at the output's rate, or silent with one line naming the file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/clip_file.h"
#include "platform/audio/clip_samples.h"
#include "platform/audio/wav_samples.h"
#include "platform/core/log.h"
#include "tests/support/little_endian.h"

namespace {

namespace fs = std::filesystem;

using testing_support::put16;
using testing_support::put32;

/// A mono 16-bit WAV file at `rate`: `before` (whole chunks) ahead of the format chunk, the
/// samples' chunk claiming `dataBytes` (default: the samples' size).
std::string wav(uint32_t rate, const std::vector<int16_t>& samples, const std::string& before = "",
                int64_t dataBytes = -1) {
  std::string body = "WAVE" + before + "fmt ";
  put32(body, 16);
  put16(body, 1);
  put16(body, 1);
  put32(body, rate);
  put32(body, rate * 2);
  put16(body, 2);
  put16(body, 16);
  body += "data";
  put32(body, static_cast<uint32_t>(dataBytes < 0 ? static_cast<int64_t>(samples.size() * 2)
                                                  : dataBytes));
  for (int16_t v : samples) put16(body, static_cast<uint16_t>(v));
  std::string file = "RIFF";
  put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

/// A chunk the readers skip, of `size` bytes (odd sizes get their pad byte).
std::string skipped(uint32_t size) {
  std::string c = "LIST";
  put32(c, size);
  c += std::string(size + (size & 1), 'x');
  return c;
}

class ClipSamplesTest : public ::testing::Test {
 protected:
  ClipSamplesTest()
      : folder_(fs::temp_directory_path() / ("skyhaul_clips_" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::log::setEcho(false);
  }
  ~ClipSamplesTest() override {
    engine::log::setEcho(true);
    fs::remove_all(folder_);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / (name + ".wav");
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path folder_;
};

TEST_F(ClipSamplesTest, AFileDecodesAsTheDecoderGivesItAndItsHeaderGivesItsLength) {
  // The file's header is walked on disk (by seeking) and in memory: both see the same chunks,
  // however many and however large the ones before the samples are.
  const std::vector<int16_t> samples = {16384, -16384, 8192, 0, 4096, -4096, 1, 2};
  const struct {
    const char* what;
    std::string before;
  } cases[] = {
      {"plain", ""},
      {"an odd chunk first", skipped(3)},
      {"a large chunk first", skipped(100'000)},
      {"many chunks first",
       [] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += skipped(static_cast<uint32_t>(i));
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = wav(8000, samples, c.before);
    const std::string path = write("tone", bytes);
    EXPECT_FLOAT_EQ(engine::wavFileSeconds(path), 8.0f / 8000.0f);
    for (int rate : {8000, 44100}) {
      std::vector<float> expected;
      std::string error;
      ASSERT_TRUE(engine::decodeWav(bytes, rate, expected, error)) << error;
      const auto loaded = engine::loadClipSamples(folder_, "tone", rate);
      ASSERT_NE(loaded, nullptr) << rate;
      EXPECT_EQ(*loaded, expected) << rate;
    }
    EXPECT_FLOAT_EQ((*engine::loadClipSamples(folder_, "tone", 8000))[0], 0.5f);
  }
}

TEST_F(ClipSamplesTest, AClipWithoutAPlayableFileIsSilentWithOneLineNamingIt) {
  fs::create_directory(folder_ / "folder.wav");
  write("broken", "RIFF\x10\0\0\0WAVEfmt ");
  // Ten minutes and more by its header: refused before anything is read.
  write("an_hour", wav(44100, {}, "", 88200ll * 3600));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"missing", ""},
      {"folder", ""},
      {"broken", "not a RIFF WAVE file"},
      {"an_hour", "it holds 3600 s of sound, more than 600 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture logs;
    EXPECT_EQ(engine::loadClipSamples(folder_, c.name, 44100), nullptr);
    const std::string file = (folder_ / (std::string(c.name) + ".wav")).string();
    EXPECT_EQ(logs.count("audio: cannot load " + file + ": "), 1u);
    EXPECT_EQ(logs.count(std::string(c.reason) + "; the clip is silent"), 1u);
  }
  engine::LogCapture logs;
  EXPECT_EQ(engine::loadClipSamples(folder_, "", 44100), nullptr) << "no clip named";
  EXPECT_TRUE(logs.lines().empty());
}

}  // namespace
