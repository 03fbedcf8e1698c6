// The voices a front end plays, following the game's audio sources.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/voice_mixer.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::AudioSource;
using engine::VoiceMixer;

// Drives a VoiceMixer through a game's AudioSource calls and checks the exact sample levels it
// puts out. The fixture hands the mixer a loader that looks clip names up in a map of short sample
// lists, so no sound files are read. Each test builds the mixer with voices(), changes sources,
// then calls left(), which passes the pending events on and mixes the next frames. The order
// matters: a play() made before the mixer exists is not heard.
class VoiceMixerTest : public input_test::InputTest {
 protected:
  VoiceMixerTest() {
    // Four different levels show which position of the clip was mixed.
    clips["ramp"] =
        std::make_shared<VoiceMixer::Samples>(VoiceMixer::Samples{0.1f, 0.2f, 0.3f, 0.4f});
    clips["tone"] = std::make_shared<VoiceMixer::Samples>(VoiceMixer::Samples(8, 0.5f));
  }
  // Built on first call, so a test picks the moment from which the mixer follows the game.
  VoiceMixer& voices() {
    if (!voices_)
      voices_ = std::make_unique<VoiceMixer>(*game, [this](const std::string& name) {
        // Counted before the lookup, so failed loads count too.
        ++loads[name];
        auto it = clips.find(name);
        return it == clips.end() ? nullptr : std::shared_ptr<const VoiceMixer::Samples>(it->second);
      });
    return *voices_;
  }
  AudioSource& source(const char* name, const char* clip, float seconds = 1) {
    auto& s = game->createObject(name).add<AudioSource>();
    s.clip = engine::makeAudioClip(clip, seconds);
    return s;
  }
  /// The left channel of the next `frames` frames (both channels carry the same).
  std::vector<float> left(size_t frames) {
    // Events go first, so that a play, pause or stop made since the last call shapes the frames
    // mixed here.
    voices().takeEvents();
    std::vector<float> out;
    voices().mix(frames, out);
    std::vector<float> l;
    // The output interleaves two channels, so each frame takes two floats.
    for (size_t i = 0; i < out.size(); i += 2) {
      EXPECT_FLOAT_EQ(out[i], out[i + 1]);
      l.push_back(out[i]);
    }
    return l;
  }

  std::map<std::string, std::shared_ptr<VoiceMixer::Samples>> clips;
  std::map<std::string, int> loads;
  std::unique_ptr<VoiceMixer> voices_;
};

void expectLevels(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "frame " << i;
}

TEST_F(VoiceMixerTest, APlayedClipSoundsOnceAtTheSourcesVolumeAndEnds) {
  voices();
  AudioSource& s = source("Music", "ramp");
  s.setVolume(0.5f);
  s.play();
  // 0.1 at volume 0.5 gives 0.05; frames five and six lie past the four samples.
  expectLevels(left(6), {0.05f, 0.1f, 0.15f, 0.2f, 0, 0});
  EXPECT_EQ(voices().voiceCount(), 0u);
}

TEST_F(VoiceMixerTest, ALoopingSourceWrapsAndFollowsTheMasterVolume) {
  voices();
  AudioSource& s = source("Music", "ramp");
  s.loop = true;
  s.play();
  game->use<engine::AudioListener>().setVolume(0.5f);
  expectLevels(left(6), {0.05f, 0.1f, 0.15f, 0.2f, 0.05f, 0.1f});
  EXPECT_EQ(voices().voiceCount(), 1u);
}

TEST_F(VoiceMixerTest, PauseHoldsTheClipAndUnpauseGoesOnFromThere) {
  voices();
  AudioSource& s = source("Music", "ramp");
  s.play();
  expectLevels(left(2), {0.1f, 0.2f});
  s.pause();
  expectLevels(left(2), {0, 0});
  EXPECT_EQ(voices().soundingVoiceCount(), 0u);
  s.unPause();
  // The two silent frames did not move the position, so the third sample comes next.
  expectLevels(left(2), {0.3f, 0.4f});
}

TEST_F(VoiceMixerTest, AOneShotSoundsOverTheClipAndAStopEndsBoth) {
  voices();
  AudioSource& s = source("Engine", "tone");
  s.loop = true;
  s.play();
  s.playOneShot(engine::makeAudioClip("ramp", 1), 1.0f);
  // The looping 0.5 plus the ramp's 0.1 and 0.2.
  expectLevels(left(2), {0.6f, 0.7f});
  s.stop();
  expectLevels(left(2), {0, 0});
  EXPECT_EQ(voices().voiceCount(), 0u);
}

TEST_F(VoiceMixerTest, VoicesGoWithTheirSource) {
  voices();
  engine::Object& o = game->createObject("Horn");
  auto& s = o.add<AudioSource>();
  s.clip = engine::makeAudioClip("tone", 1);
  s.loop = true;
  s.play();
  expectLevels(left(1), {0.5f});
  game->destroy(o);
  frames(1);
  expectLevels(left(1), {0});
  EXPECT_EQ(voices().voiceCount(), 0u);
}

TEST_F(VoiceMixerTest, SoundBeforeTheMixerAndClipsWithoutSamplesAreNotPlayed) {
  source("Early", "tone").play();
  voices();
  expectLevels(left(1), {0});
  source("Missing", "nothing").play();
  source("Missing again", "nothing").play();
  expectLevels(left(1), {0});
  EXPECT_EQ(voices().voiceCount(), 0u);
  EXPECT_EQ(loads["nothing"], 1);  // a clip is loaded once, found or not
}

TEST_F(VoiceMixerTest, TheSumIsKeptWithinFullScale) {
  voices();
  for (const char* name : {"A", "B", "C"}) {
    AudioSource& s = source(name, "tone");
    s.loop = true;
    s.play();
  }
  // Three voices at 0.5 add up to 1.5, which is held at 1.
  expectLevels(left(2), {1, 1});
}

}  // namespace
