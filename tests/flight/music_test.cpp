// Music fades and pauses, and the fuel-event effects.

#include "flight/music_controller.h"

#include <gtest/gtest.h>

#include "flight/fuel_controller.h"
#include "flight/sfx_controller.h"
#include "tests/flight/flight_fixture.h"

namespace {

using engine::AudioEventKind;
using engine::AudioMixer;
using engine::AudioSource;
using Skylane::MusicController;
using Skylane::SfxController;

// Runs the music controller's fades, pauses and resumes on looping sources, then the sound effects
// played on fuel events. The clips are made in memory, and the mixer's record of events, looked up
// by kind and clip name, stands in for listening. Controllers are built on inactive objects and
// activated once their fields are set, because activation is when they read them. Times are
// counted in frames of 1/60 s.
class MusicTest : public flight_testing::FlightTest {
 protected:
  // The clip name is also the object's name. The source loops so that a stop comes from the
  // controller and not from the clip running out.
  AudioSource& source(const char* clip, float volume = 1.0f) {
    auto& s = game->createObject(clip).add<AudioSource>(engine::makeAudioClip(clip, 60));
    s.loop = true;
    s.setVolume(volume);
    return s;
  }
  /// A controller created on an object held back until its fields are set.
  MusicController& music(AudioSource* menu, AudioSource* gameplay, bool playOnStart = true,
                         bool enabled = true) {
    engine::Object& o = game->createObject("Music");
    o.setActive(false);
    auto& m = o.add<MusicController>();
    m.menu = menu;
    m.gameplay = gameplay;
    m.playOnStart = playOnStart;
    // Set before activation, so a controller meant to be disabled is never enabled on the way; the
    // volume it remembers then stays 0.
    m.setEnabled(enabled);
    o.setActive(true);
    return m;
  }
  /// Real seconds until `source` stops playing, in frames of 1/60 s.
  double secondsUntilStopped(AudioSource& s) {
    return framesUntil([&] { return !s.isPlaying(); }) / 60.0;
  }
};

TEST_F(MusicTest, MenuMusicPlaysFromCreationUnlessPlayOnStartIsOff) {
  AudioSource& menu = source("menu_theme", 0.8f);
  MusicController& m = music(&menu, nullptr);
  EXPECT_TRUE(menu.isPlaying());
  EXPECT_FLOAT_EQ(m.initMenuVolume(), 0.8f);

  AudioSource& quiet = source("other_theme");
  music(&quiet, nullptr, false);
  frames(60);
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_EQ(game->use<AudioMixer>().count(AudioEventKind::Play, "other_theme"), 0u);
}

TEST_F(MusicTest, MenuFadeOutLastsAbout9Point4SecondsOverTheSpeedThenRestoresTheVolume) {
  struct Case {
    float speed;
    double seconds;
  };
  // The length is inversely proportional to the speed: 9.41 s at speed 1, 9.41 / 2 = 4.71 and 9.41
  // / 0.5 = 18.82.
  for (Case c : {Case{1.0f, 9.41}, Case{2.0f, 4.71}, Case{0.5f, 18.82}}) {
    AudioSource& menu = source("menu_theme", 0.8f);
    MusicController& m = music(&menu, nullptr);
    m.menuMusicFadeOutSpeed = c.speed;
    m.OnPlayClicked();
    game->setTimeScale(0);  // real clock: the fade runs while the game is frozen
    // Runs half the expected time to catch the volume in mid-fade; the frames still needed are
    // added to that half below. At speed 1 this is 282 frames, or 4.7 s.
    frames(static_cast<int>(c.seconds * 60 / 2));
    EXPECT_LT(menu.volume(), 0.8f);
    EXPECT_GT(menu.volume(), 0.0f);
    EXPECT_NEAR(secondsUntilStopped(menu) + c.seconds / 2, c.seconds, 0.05) << c.speed;
    EXPECT_FLOAT_EQ(menu.volume(), 0.8f);
    game->setTimeScale(1);
  }
}

TEST_F(MusicTest, ControllerCreatedDisabledFadesTheMenuMusicToVolumeZero) {
  AudioSource& menu = source("menu_theme", 0.8f);
  // Started by hand so that there is a playing source to fade.
  menu.play();
  MusicController& m = music(&menu, nullptr, true, false);
  EXPECT_FLOAT_EQ(m.initMenuVolume(), 0.0f);
  m.setEnabled(true);
  m.OnPlayClicked();
  secondsUntilStopped(menu);
  // The end of the fade puts back the remembered volume, which here is 0.
  EXPECT_FLOAT_EQ(menu.volume(), 0.0f);
}

TEST_F(MusicTest, GameplayStartsHalfAScaledSecondLaterAndAReviveRequestPausesItAfterTwoSeconds) {
  AudioSource& gameplay = source("level_theme", 0.6f);
  MusicController& m = music(nullptr, &gameplay);
  m.StartGameplay();
  // Half a second is 30 frames: 29 fall short of it and 31 are past it.
  frames(29);
  EXPECT_FALSE(gameplay.isPlaying());
  frames(2);
  EXPECT_TRUE(gameplay.isPlaying());
  m.HandleReviveRequest();
  const int n = framesUntil([&] { return gameplay.isPaused(); });
  EXPECT_NEAR(n / 60.0, 1.88, 0.05);
  // The volume is back at its old value by the time the pause lands, so a revive resumes at the
  // level the source was given.
  EXPECT_FLOAT_EQ(gameplay.volume(), 0.6f);
  m.HandleRevive();
  EXPECT_TRUE(gameplay.isPlaying());
}

TEST_F(MusicTest, ReviveDuringTheFadesLeavesTheMusicPlayingAtTheLoweredVolume) {
  AudioSource& menu = source("menu_theme");
  AudioSource& gameplay = source("level_theme");
  MusicController& m = music(&menu, &gameplay);
  gameplay.play();
  m.OnPlayClicked();
  m.HandleReviveRequest();
  // One second lies inside both fades, so the revive interrupts them before either has stopped or
  // paused its source.
  frames(60);
  m.HandleRevive();
  frames(300);
  // Six seconds after the request the gameplay fade would long since have paused this source.
  // Since the fade never reached its end, the step that restores the volume did not run either.
  EXPECT_TRUE(gameplay.isPlaying());
  EXPECT_TRUE(menu.isPlaying());
  EXPECT_LT(gameplay.volume(), 1.0f);
  EXPECT_LT(menu.volume(), 1.0f);
}

TEST_F(MusicTest, PauseAndUnPauseResumeBothSourcesWhereTheyWere) {
  AudioSource& menu = source("menu_theme");
  AudioSource& gameplay = source("level_theme");
  MusicController& m = music(&menu, &gameplay);
  // The controller starts only the menu music by itself, so the gameplay source is started here.
  gameplay.play();
  frames(30);
  m.Pause();
  EXPECT_TRUE(menu.isPaused());
  EXPECT_TRUE(gameplay.isPaused());
  const float at = menu.playbackTime();
  frames(30);
  m.UnPause();
  // Thirty frames passed while paused, yet the position has not moved.
  EXPECT_FLOAT_EQ(menu.playbackTime(), at);
  EXPECT_TRUE(menu.isPlaying());
  EXPECT_TRUE(gameplay.isPlaying());
  m.UnPause();  // playing sources: nothing happens
  // One event for each source from the first call; the second call adds none.
  EXPECT_EQ(game->use<AudioMixer>().count(AudioEventKind::UnPause), 2u);
  // Each handler has to cope with both sources being null. The 60 frames afterwards outlast
  // StartGameplay's half-second delay, so its late part runs too.
  MusicController& empty = music(nullptr, nullptr);
  empty.Pause();
  empty.UnPause();
  empty.HandleReviveRequest();
  empty.HandleRevive();
  empty.StartGameplay();
  frames(60);
  EXPECT_EQ(logs.errors(), 0u);
}

// Builds the effects controller with its source optional and its revive clip left unset. The
// events are class-wide, so the tests raise them directly without a tank.
class SfxTest : public flight_testing::FlightTest {
 protected:
  SfxController& sfx(bool withSource) {
    engine::Object& o = game->createObject("Sfx");
    // Held inactive because the controller looks for its source when it is enabled, and disables
    // itself if there is none.
    o.setActive(false);
    auto& s = o.add<SfxController>();
    if (withSource) s.audioSource = &o.add<AudioSource>();
    s.lowFuelSound = engine::makeAudioClip("fuel_low", 1);
    s.levelFailSound = engine::makeAudioClip("fuel_empty", 1);
    o.setActive(true);
    return s;
  }
};

TEST_F(SfxTest, PlaysTheFuelEventsWhileEnabledWithASource) {
  SfxController& s = sfx(true);
  Skylane::FuelController::OnFuelLowEvent.raise();
  Skylane::FuelController::OnFuelEmptyEvent.raise();
  EXPECT_EQ(game->use<AudioMixer>().count(AudioEventKind::OneShot, "fuel_low"), 1u);
  EXPECT_EQ(game->use<AudioMixer>().count(AudioEventKind::OneShot, "fuel_empty"), 1u);
  s.HandleRevive();  // no revive clip: silent
  s.setEnabled(false);
  Skylane::FuelController::OnFuelLowEvent.raise();
  EXPECT_EQ(game->use<AudioMixer>().count(AudioEventKind::OneShot, "fuel_low"), 1u);
  // Disabling drops the subscription itself, so no handler is left behind on the class-wide event.
  EXPECT_FALSE(Skylane::FuelController::OnFuelEmptyEvent.hasHandlers());
}

TEST_F(SfxTest, WithoutASourceItDisablesItselfAndListensToNothing) {
  SfxController& s = sfx(false);
  EXPECT_FALSE(s.enabled());
  EXPECT_FALSE(Skylane::FuelController::OnFuelLowEvent.hasHandlers());
  EXPECT_FALSE(Skylane::FuelController::OnFuelEmptyEvent.hasHandlers());
}

}  // namespace
