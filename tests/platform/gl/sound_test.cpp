// Sound: every clip the game's scenes name is a real sound file under assets/sounds, and the
// desktop's mixer plays the sources with their volume, loop, pause and the master volume.
// Without a sound device the game runs silent, saying so once.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "flow/game_play.h"
#include "menu/main_menu.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/gl/sdl_audio.h"
#include "tests/platform/gl/window_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_process.h"
#include "tests/support/test_display.h"

namespace {

namespace fs = std::filesystem;

/// The samples of a 16-bit PCM WAV file (channels interleaved), empty when it is not one.
std::vector<float> readWav(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
  };
  std::vector<float> samples;
  if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
      std::string(bytes.data() + 8, 4) != "WAVE")
    return samples;
  bool pcm16 = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    const size_t size = u32(at + 4);
    if (at + 8 + size > bytes.size()) break;
    if (id == "fmt " && size >= 16)
      pcm16 = (u32(at + 8) & 0xffff) == 1 && (u32(at + 8 + 12) >> 16) == 16;
    if (id == "data" && pcm16)
      for (size_t i = at + 8; i + 1 < at + 8 + size; i += 2)
        samples.push_back(
            static_cast<float>(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                    static_cast<uint8_t>(bytes[i + 1]) << 8)) /
            32768.0f);
    at += 8 + size + (size & 1);
  }
  return samples;
}

class GameSounds : public testing_support::EngineTest {
 protected:
  /// The clips of every audio source now in the scene.
  void collectSources(std::set<std::string>& names) {
    for (const engine::AudioSource* s : game->findAll<engine::AudioSource>())
      if (s->clip) names.insert(s->clip->name());
  }
};

TEST_F(GameSounds, EveryClipTheScenesNameIsARealSound) {
  std::set<std::string> names;
  scenes::registerGameScenes(*game);
  game->loadScene(scenes::kMenu);
  frames(2);
  ASSERT_TRUE(mainmenu::instance);
  names.insert(mainmenu::instance->Buttonaudiclip->name());
  collectSources(names);
  for (int level : {1, 3, 11}) {  // an aeroplane level, a truck level, the bus level
    mainmenu::currentlevel = level;
    game->loadScene(scenes::kGameplay);
    frames(2);
    ASSERT_TRUE(GamePlay::instance) << "level " << level;
    const GamePlay& gp = *GamePlay::instance;
    for (const auto* clip : {&gp.Buttonaudiclip, &gp.failaudiclip, &gp.completeaudiclip,
                             &gp.Coinaudiclip, &gp.ExplosionClip})
      if (*clip) names.insert((*clip)->name());
    collectSources(names);
  }
  mainmenu::resetClassValues();
  GamePlay::resetClassValues();
  EXPECT_GE(names.size(), 8u) << "the menu and the levels name their sounds";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::vector<float> samples =
        readWav(fs::path(SKYHAUL_ASSET_DIR) / "sounds" / (name + ".wav"));
    ASSERT_GT(samples.size(), 2000u) << "no sound file, or one of almost nothing";
    double energy = 0;
    for (float x : samples) energy += static_cast<double>(x) * x;
    EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.01)
        << "the clip is silent";
  }
}

class MixerTest : public window_test::WindowTest {
 protected:
  engine::gl::DesktopOptions options() const override {
    engine::gl::DesktopOptions o = defaultOptions();
    o.sound = false;  // the test's own mixer is the only one
    return o;
  }
  engine::AudioSource& source(const char* name, float seconds, bool loop) {
    engine::Object& o = game->createObject(name);
    auto& s = o.add<engine::AudioSource>(engine::makeAudioClip(name, seconds));
    s.loop = loop;
    return s;
  }
  static float peak(const std::vector<float>& block) {
    float p = 0;
    for (float x : block) p = std::max(p, std::fabs(x));
    return p;
  }
};

TEST_F(MixerTest, PlaysSourcesWithVolumeLoopPauseAndTheMasterVolume) {
  engine::gl::SdlAudio audio(*game, fs::path(SKYHAUL_ASSET_DIR) / "sounds");
  ASSERT_TRUE(audio.hasDevice()) << "the silent test driver is a device";
  engine::AudioSource& music = source("menu_music", 30, true);
  engine::AudioSource& click = source("button_click", 0.15f, false);
  frames(1);
  std::vector<float> block;

  music.play();
  audio.update();
  ASSERT_EQ(audio.voiceCount(), 1u);
  audio.mix(4410, block);
  const float full = peak(block);
  EXPECT_GT(full, 0.02f);

  music.setVolume(0.5f);
  music.play();  // a play replaces the source's voice, at the source's volume now
  audio.update();
  EXPECT_EQ(audio.voiceCount(), 1u);
  audio.mix(4410, block);
  EXPECT_NEAR(peak(block), full * 0.5f, full * 0.2f);

  game->use<engine::AudioListener>().setVolume(0);
  audio.mix(4410, block);
  EXPECT_EQ(peak(block), 0.0f) << "the master volume scales every voice";
  game->use<engine::AudioListener>().setVolume(1);

  click.playOneShot(click.clip);
  audio.update();
  EXPECT_EQ(audio.voiceCount(), 2u);
  audio.mix(44100, block);  // a second: the click has ended, the looping music goes on
  EXPECT_EQ(audio.voiceCount(), 1u);
  EXPECT_GT(peak(block), 0.0f);

  music.pause();
  audio.update();
  audio.mix(4410, block);
  EXPECT_EQ(peak(block), 0.0f) << "a paused source is silent";
  music.unPause();
  audio.update();
  audio.mix(4410, block);
  EXPECT_GT(peak(block), 0.0f);

  music.stop();
  audio.update();
  EXPECT_EQ(audio.voiceCount(), 0u);
}

// The drone of an aeroplane whose scene was replaced went on looping in the speakers: the
// output must let a source's sound go with the source, however it goes.
TEST_F(MixerTest, ASourceThatGoesAwayFallsSilent) {
  engine::gl::SdlAudio audio(*game, fs::path(SKYHAUL_ASSET_DIR) / "sounds");
  std::vector<float> block;
  struct Case {
    const char* how;
    void (*end)(engine::Engine&, engine::AudioSource&);
  };
  const Case cases[] = {
      {"object destroyed",
       [](engine::Engine& e, engine::AudioSource& s) { e.destroy(s.object()); }},
      {"component destroyed", [](engine::Engine& e, engine::AudioSource& s) { e.destroy(s); }},
      {"object hidden",
       [](engine::Engine&, engine::AudioSource& s) { s.object().setActive(false); }},
      {"scene replaced", [](engine::Engine& e, engine::AudioSource&) { e.loadScene(7); }},
  };
  game->registerScene(7, [](engine::Engine&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    engine::AudioSource& drone = source("engine", 1, true);
    frames(1);
    drone.play();
    audio.update();
    audio.mix(4410, block);
    ASSERT_GT(peak(block), 0.02f);
    c.end(*game, drone);
    frames(1);
    audio.update();
    EXPECT_EQ(audio.voiceCount(), 0u);
    audio.mix(4410, block);
    EXPECT_EQ(peak(block), 0.0f);
  }
}

TEST_F(MixerTest, APlayingSourceFollowsItsVolumeAndPitch) {
  engine::gl::SdlAudio audio(*game, fs::path(SKYHAUL_ASSET_DIR) / "sounds");
  engine::AudioSource& drone = source("engine", 1, true);
  engine::AudioSource& click = source("button_click", 0.15f, false);
  frames(1);
  std::vector<float> block;
  drone.play();
  audio.update();
  audio.mix(22050, block);
  const float full = peak(block);
  drone.setVolume(0.25f);  // no new play: the voice follows the source as it is now
  audio.update();
  audio.mix(22050, block);
  EXPECT_NEAR(peak(block), full * 0.25f, full * 0.1f);
  drone.stop();

  // The 0.15 s click at pitch 2 is over after 0.075 s of output; at pitch 1 it is not. The
  // update itself may mix up to 0.06 s ahead for the device, so 0.08 s more tells them apart
  // however much it mixed.
  for (float pitch : {1.0f, 2.0f}) {
    click.setPitch(pitch);
    click.play();
    audio.update();
    audio.mix(3528, block);
    EXPECT_EQ(audio.voiceCount(), pitch > 1 ? 0u : 1u) << "pitch " << pitch;
    click.stop();
    audio.update();
  }
}

TEST(SoundDevice, WithoutOneTheGameRunsSilentSayingSoOnce) {
  std::string error;
  ASSERT_TRUE(testing_support::useTestDisplay(error)) << error;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // A store of its own (the default one may be held by another test's game), and seconds
  // enough on a busy machine to reach the menu.
  const testing_support::TempFolder folder;
  const auto run = testing_support::runBinary(
      {"--window", "--size", "320x180", "--seconds", "4", "--prefs", folder.path() + "/p.sqlite"});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  size_t lines = 0;
  for (size_t at = run.output.find("no sound device"); at != std::string::npos;
       at = run.output.find("no sound device", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << run.output;
  EXPECT_NE(run.output.find("Scene 1 active"), std::string::npos)
      << "the game went on" << run.output;
}

}  // namespace
