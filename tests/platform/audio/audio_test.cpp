// Audio sources on the headless mixer: what is recorded, how long a source plays, and the
// master volume.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::AudioEventKind;
using engine::AudioListener;
using engine::AudioSource;
using input_test::InputTest;

class AudioTest : public InputTest {
 protected:
  // The base class is constructed first, so game already exists here. The source is a reference
  // into that engine, so a test that calls freshEngine() reads only the mixer and the listener
  // afterwards.
  AudioTest() : source(game->createObject("Menu").add<AudioSource>()) {}
  AudioListener& listener() { return game->use<AudioListener>(); }
  engine::AudioClipRef click = engine::makeAudioClip("click", 0.25f);
  engine::AudioClipRef music = engine::makeAudioClip("music", 1.0f);
  AudioSource& source;
};

TEST_F(AudioTest, OneShotIsRecordedWithClipSourceAndScaledVolume) {
  source.setVolume(0.5f);
  listener().setVolume(0.8f);
  source.playOneShot(click, 0.5f);
  ASSERT_EQ(mixer().events().size(), 1u);
  const auto& e = mixer().events().front();
  EXPECT_EQ(e.kind, AudioEventKind::OneShot);
  EXPECT_EQ(e.clip, "click");
  EXPECT_EQ(e.source, "Menu");
  // Source volume times one-shot scale: 0.5 x 0.5 = 0.25. The master volume is recorded in its own
  // field and not multiplied in, which would give 0.2.
  EXPECT_FLOAT_EQ(e.volume, 0.25f);
  EXPECT_FLOAT_EQ(e.masterVolume, 0.8f);
  EXPECT_EQ(mixer().count(AudioEventKind::OneShot, "click"), 1u);
  EXPECT_EQ(mixer().count(AudioEventKind::OneShot, "music"), 0u);
  EXPECT_EQ(mixer().count(AudioEventKind::OneShot), 1u);
  EXPECT_EQ(engine::audioEventKindName(e.kind), "one-shot");
}

TEST_F(AudioTest, OneShotWithoutAClipPlaysNothing) {
  source.playOneShot(nullptr, 1.0f);
  EXPECT_TRUE(mixer().events().empty());
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(logs.contains("one-shot without a clip"));
}

TEST_F(AudioTest, OneShotPlaysForItsLength) {
  source.playOneShot(click, 1.0f);
  EXPECT_TRUE(source.isPlaying());
  // Two steps of 0.125 s make up exactly the 0.25 s of the clip, with no rounding, so it ends on
  // the second frame.
  frames(1, 0.125);
  EXPECT_TRUE(source.isPlaying());
  frames(1, 0.125);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ClipPlaysForItsLengthUnlessItLoops) {
  source.clip = music;
  source.play();
  frames(3, 0.25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.playbackTime(), 0.75f);
  frames(1, 0.25);
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.play();
  // Five frames are 1.25 s, so the 1 s clip has wrapped once and stands at 0.25 s. The count
  // starts from 0 because play() began the clip again.
  frames(5, 0.25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.playbackTime(), 0.25f);
}

TEST_F(AudioTest, PausedClipHoldsItsPlaceAndResumes) {
  source.clip = music;
  source.play();
  frames(1, 0.25);
  source.pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  // A full second, the whole length of the clip, passes while paused and must not move the
  // playback position.
  frames(4, 0.25);
  EXPECT_FLOAT_EQ(source.playbackTime(), 0.25f);
  source.resume();
  EXPECT_TRUE(source.isPlaying());
  source.unPause();  // not paused: nothing happens, nothing recorded
  // The one entry comes from resume(), which is recorded as an UnPause; the extra unPause() call
  // adds none.
  EXPECT_EQ(mixer().count(AudioEventKind::UnPause), 1u);
  EXPECT_EQ(mixer().count(AudioEventKind::Pause), 1u);
}

TEST_F(AudioTest, PlayingGoesOnWhileTheGameIsPaused) {
  source.clip = music;
  source.play();
  // Playback follows real time, so with game time stopped two frames still advance it by 0.5 s.
  game->setTimeScale(0.0f);
  frames(2, 0.25);
  EXPECT_FLOAT_EQ(source.playbackTime(), 0.5f);
}

TEST_F(AudioTest, StopEndsClipAndOneShotsAndIsRecordedOnlyWhenSounding) {
  source.clip = music;
  source.stop();
  EXPECT_EQ(mixer().count(AudioEventKind::Stop), 0u) << "nothing was playing";
  source.play();
  source.playOneShot(click);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  // The clip and the one-shot both end, but the record holds a single Stop under the name of the
  // clip.
  EXPECT_EQ(mixer().count(AudioEventKind::Stop, "music"), 1u);
}

TEST_F(AudioTest, HidingTheObjectStopsTheSource) {
  source.clip = music;
  source.play();
  source.object().setActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer().count(AudioEventKind::Stop, "music"), 1u)
      << "the stop is recorded for every output";
}

// A looping source whose object goes away (destroyed, or its whole scene replaced) must end
// in the record too: an output that follows the record would otherwise loop it for ever.
TEST_F(AudioTest, ASourceThatGoesAwayRecordsItsStopAndLeavesNoLevelBehind) {
  struct Case {
    const char* how;
    bool paused;
    bool byParent;  // the parent is destroyed, the source with it
  };
  for (const Case c : {Case{"destroyed", false, false}, Case{"destroyed while paused", true, false},
                       Case{"its parent destroyed", false, true}}) {
    SCOPED_TRACE(c.how);
    // Emptied in each round, so the last entry read below can only come from this round's source.
    mixer().clear();
    engine::Object& holder = game->createObject("Holder");
    auto& drone = game->createObject("Drone", &holder).add<AudioSource>(music);
    drone.loop = true;
    drone.play();
    // A paused source makes no sound but still has a level in the mixer, so its removal must
    // record a Stop as well.
    if (c.paused) drone.pause();
    // The last entry is the Play, or the Pause in the paused case; both carry the number of this
    // source.
    const uint64_t id = mixer().events().back().sourceId;
    ASSERT_NE(id, 0u);
    ASSERT_NE(mixer().level(id), nullptr);
    game->destroy(c.byParent ? holder : drone.object());
    frames(1);
    ASSERT_FALSE(mixer().events().empty());
    EXPECT_EQ(mixer().events().back().kind, AudioEventKind::Stop);
    EXPECT_EQ(mixer().events().back().sourceId, id);
    EXPECT_EQ(mixer().level(id), nullptr);
    // In the parent case the holder is already gone; otherwise it is removed here so that the next
    // round starts without it.
    if (!c.byParent) game->destroy(holder);
    frames(1);
  }
}

TEST_F(AudioTest, EverySourceHasItsOwnNumberAndItsLevelFollowsVolumeAndPitch) {
  auto& other = game->createObject("Menu").add<AudioSource>(music);  // the same path
  source.clip = music;
  source.play();
  other.play();
  // The first two entries are the two Play events in call order, so the first number belongs to
  // source and the second to other.
  const uint64_t first = mixer().events()[0].sourceId, second = mixer().events()[1].sourceId;
  EXPECT_NE(first, second) << "two sources at one path are still two";
  source.setVolume(0.25f);
  source.setPitch(1.5f);
  // The level is the present state of a source, looked up by its number, while the events are a
  // history of what was started and stopped.
  ASSERT_NE(mixer().level(first), nullptr);
  EXPECT_FLOAT_EQ(mixer().level(first)->volume, 0.25f);
  EXPECT_FLOAT_EQ(mixer().level(first)->pitch, 1.5f);
  EXPECT_FLOAT_EQ(mixer().level(second)->volume, 1.0f) << "the other source keeps its own";
  EXPECT_EQ(mixer().events().size(), 2u) << "level changes are not record entries";
}

TEST_F(AudioTest, PitchIsAPlaybackRateWithinItsRange) {
  struct Case {
    float in, out;
  };
  for (Case c : {Case{2.0f, 2.0f}, Case{0.0f, AudioSource::kMinPitch},
                 Case{-1.0f, AudioSource::kMinPitch}, Case{100.0f, AudioSource::kMaxPitch}}) {
    source.setPitch(c.in);
    EXPECT_FLOAT_EQ(source.pitch(), c.out) << c.in;
  }
  source.setPitch(2.0f);
  // Clamping would move the pitch to an end of the range; a value that is not a number is ignored
  // instead, so the 2.0 set just before stays.
  source.setPitch(std::nanf(""));
  EXPECT_FLOAT_EQ(source.pitch(), 2.0f) << "not a number leaves the pitch";

  source.clip = music;  // 1 s
  source.play();
  // At pitch 2 a frame of 0.25 s moves the clip on by 0.5 s, since the playback time counts clip
  // seconds and not real ones.
  frames(1, 0.25);
  EXPECT_FLOAT_EQ(source.playbackTime(), 0.5f);
  frames(1, 0.25);
  EXPECT_FALSE(source.isPlaying()) << "at pitch 2 a 1 s clip ends after 0.5 s";
  source.playOneShot(click);  // 0.25 s at pitch 2
  source.setPitch(1.0f);      // a one-shot keeps the pitch it started with
  // At pitch 2 the 0.25 s click lasts 0.125 s, just this frame. Had it followed the change to
  // pitch 1, it would still be sounding.
  frames(1, 0.125);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, IsPlayingClipNamesWhatSoundsNow) {
  source.clip = music;
  EXPECT_FALSE(source.isPlayingClip("music"));
  source.play();
  source.playOneShot(click);
  EXPECT_TRUE(source.isPlayingClip("music"));
  EXPECT_TRUE(source.isPlayingClip("click"));
  EXPECT_FALSE(source.isPlayingClip("other"));
  // Pausing acts on the clip alone; one-shots are followed separately and run on.
  source.pause();
  EXPECT_FALSE(source.isPlayingClip("music")) << "paused is not playing";
  EXPECT_TRUE(source.isPlayingClip("click")) << "a one-shot goes on over a paused clip";
  // The 0.3 s step outlasts the 0.25 s click, while the paused clip stays where it is and can go
  // on afterwards.
  frames(1, 0.3);
  EXPECT_FALSE(source.isPlayingClip("click")) << "the one-shot has ended";
  source.unPause();
  EXPECT_TRUE(source.isPlayingClip("music"));
  source.stop();
  EXPECT_FALSE(source.isPlayingClip("music"));
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheObject) {
  // playOnAwake is left alone here, so a source that merely has a clip must stay silent.
  auto& ambient = game->createObject("Ambient").add<AudioSource>(music);
  EXPECT_FALSE(ambient.isPlaying());
  auto& other = game->createObject("Other");
  // The object is switched off before the source is added, so the flag can be set before the
  // source wakes. Activation then starts it, giving the one Play entry.
  other.setActive(false);
  auto& awake = other.add<AudioSource>(music);
  awake.playOnAwake = true;
  other.setActive(true);
  EXPECT_TRUE(awake.isPlaying());
  EXPECT_EQ(mixer().count(AudioEventKind::Play, "music"), 1u);
}

TEST_F(AudioTest, VolumesStayWithinZeroAndOne) {
  struct Case {
    float in, out;
  };
  for (Case c : {Case{0.3f, 0.3f}, Case{-1.0f, 0.0f}, Case{4.0f, 1.0f}}) {
    listener().setVolume(c.in);
    EXPECT_FLOAT_EQ(listener().volume(), c.out) << c.in;
    source.setVolume(c.in);
    EXPECT_FLOAT_EQ(source.volume(), c.out) << c.in;
  }
  listener().setVolume(0.4f);
  // A value that is not a number leaves the 0.4 in place instead of being clamped to either end.
  listener().setVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(listener().volume(), 0.4f);
  // The loop above left the source volume at 1, so the recorded 1.0 is the capped scale itself and
  // not a product that happens to match.
  source.playOneShot(click, 7.0f);
  EXPECT_FLOAT_EQ(mixer().events().back().volume, 1.0f) << "the scale is capped at 1";
}

TEST_F(AudioTest, AFreshEngineHasAnEmptyRecordAndFullVolume) {
  listener().setVolume(0.1f);
  source.playOneShot(click);
  freshEngine();
  EXPECT_TRUE(mixer().events().empty());
  EXPECT_FLOAT_EQ(listener().volume(), 1.0f);
}

TEST_F(AudioTest, NegativeOrNonFiniteClipLengthCountsAsZero) {
  for (float length : {-3.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
    EXPECT_FLOAT_EQ(engine::makeAudioClip("x", length)->length(), 0.0f) << length;
  // An endless clip is stored with length 0, so even as a one-shot it is over after a single frame
  // instead of playing for ever.
  source.playOneShot(engine::makeAudioClip("endless", std::numeric_limits<float>::infinity()));
  frames(1);
  EXPECT_FALSE(source.isPlaying()) << "a one-shot ends";
}

}  // namespace
