// The flight stage's clips are real sound files, and clip lengths come from them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/clip_file.h"
#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "tests/support/asset_copy.h"

namespace {

// Loads sound clips from files and compares their lengths and the warnings logged. The flight
// clips are asked for by bare name; bad input is written by the tests themselves, the last one
// putting headers from wavHeader under sounds/ and giving the same file to clipFileProblem and
// loadClip. The log echo is a global switch, so a test that turns it off must reach its last line
// to turn it on again, which EXPECT allows and ASSERT would not.
TEST(FlightSounds, EveryFlightClipIsASoundFileOfSomeLength) {
  struct Case {
    const char* name;
    float minSeconds;
  };
  for (Case c : {Case{"menu_music", 5}, Case{"flight_music", 5}, Case{"fuel_low", 0.5f},
                 Case{"fuel_empty", 0.5f}, Case{"pickup", 0.2f}, Case{"revive", 0.2f},
                 Case{"engine", 0.5f}}) {
    engine::AudioClipRef clip = engine::loadClip(c.name);
    EXPECT_EQ(clip->name(), c.name);
    // A clip whose file cannot be read has length 0, so a minimum above zero also catches a
    // missing file.
    EXPECT_GE(clip->length(), c.minSeconds) << c.name;
    EXPECT_LT(clip->length(), 30.0f) << c.name;
  }
}

TEST(FlightSounds, MissingOrBrokenFileGivesASilentClipAndOneWarning) {
  engine::LogCapture logs;
  engine::log::setEcho(false);
  EXPECT_FLOAT_EQ(engine::loadClip("no_such_clip")->length(), 0.0f);
  EXPECT_EQ(logs.count("no_such_clip"), 1u);
  const std::string path = (std::filesystem::temp_directory_path() / "skyhaul_broken.wav").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "RIFF\x10\0\0\0WAVEfmt ";  // cut off inside the format chunk
  }
  // A negative length means the file could not be measured; loadClip turns the same failure into a
  // clip of length 0.
  EXPECT_LT(engine::wavFileSeconds(path), 0.0f);
  std::remove(path.c_str());
  EXPECT_LT(engine::wavFileSeconds("/nonexistent/x.wav"), 0.0f);
  engine::log::setEcho(true);
}

}  // namespace

namespace {

/// The header of a WAV file: its format chunk, then a data chunk claiming `dataBytes` (the
/// samples themselves are not there: only the header is read before the limits are checked).
std::string wavHeader(uint32_t byteRate, uint32_t dataBytes) {
  std::string out = "RIFF";
  auto le32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto le16 = [&out](uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's head make 36.
  le32(36 + dataBytes);
  out += "WAVEfmt ";
  le32(16);
  le16(1);  // PCM
  le16(1);  // mono
  // Mono 16-bit sound takes 2 bytes a sample, so 88200 bytes a second is a rate of 44100.
  le32(byteRate / 2);
  le32(byteRate);
  le16(2);
  le16(16);
  out += "data";
  le32(dataBytes);
  return out;
}

TEST(FlightSounds, SoundBeyondTheLengthLimitsIsRefusedByItsHeaderWithOneLine) {
  testing_support::AssetCopy assets;
  engine::LogCapture logs;
  engine::log::setEcho(false);
  struct Case {
    const char* name;
    uint32_t byteRate, dataBytes;
    float seconds;        // the clip's length
    const char* problem;  // in the warning; null: no warning
  };
  // Exactly 600 s still passes. The hour is 317520000 bytes, over both limits, and the expected
  // text shows that the time is reported first. The dense file lasts 4000000000 / 2000000000 = 2
  // s, so only the byte limit can refuse it.
  const Case cases[] = {
      {"ten_minutes", 88200, 88200u * 600, 600, nullptr},
      {"an_hour", 88200, 88200u * 3600, 0, "it holds 3600 s of sound, more than 600 s"},
      {"dense", 2'000'000'000u, 4'000'000'000u, 0,
       "it holds 4000000000 bytes of sound, more than 268435456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    assets.write(std::string("sounds/") + c.name + ".wav", wavHeader(c.byteRate, c.dataBytes));
    const std::string path = engine::assetPath(std::string("sounds/") + c.name + ".wav");
    EXPECT_EQ(engine::clipFileProblem(path), c.problem ? c.problem : "");
    // The capture spans all the cases, so each one compares with the count just before its own
    // load.
    const size_t warningsBefore = logs.count("Sound file");
    EXPECT_FLOAT_EQ(engine::loadClip(c.name)->length(), c.seconds);
    EXPECT_EQ(logs.count("Sound file"), warningsBefore + (c.problem ? 1 : 0));
    if (c.problem) {
      EXPECT_TRUE(logs.contains("Sound file " + path + ": " + c.problem + "; the clip is silent"));
    }
  }
  engine::log::setEcho(true);
}

}  // namespace
