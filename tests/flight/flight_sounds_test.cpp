// The flight stage's clips are real sound files, and clip lengths come from them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/clip_file.h"
#include "platform/core/log.h"
#include "platform/data/json_file.h"

namespace {

TEST(FlightSounds, EveryFlightClipIsASoundFileOfSomeLength) {
  struct Case {
    const char* name;
    float minSeconds;
  };
  for (Case c : {Case{"menu_music", 5}, Case{"flight_music", 5}, Case{"fuel_low", 0.5f},
                 Case{"fuel_empty", 0.5f}, Case{"pickup", 0.2f}, Case{"revive", 0.2f}, Case{"engine", 0.5f}}) {
    engine::AudioClipRef clip = engine::loadClip(c.name);
    EXPECT_EQ(clip->name(), c.name);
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
  EXPECT_LT(engine::wavFileSeconds(path), 0.0f);
  std::remove(path.c_str());
  EXPECT_LT(engine::wavFileSeconds("/nonexistent/x.wav"), 0.0f);
  engine::log::setEcho(true);
}

}  // namespace
