// The engine sounds of the player's vehicles in the real gameplay scene: the truck's (and
// the bus's) engine and the aeroplane's drone start with play, rise with the load, hold on
// the pause panel and stop when the level ends or is left.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "flight/aeroplane_engine_sound.h"
#include "flight/flight_stage.h"
#include "flow/truck_engine_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/scrollbar.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

// Plays vehicle levels in the gameplay scene and checks the audio source behind the engine sound
// at chosen moments. The usual path is to start a level, fetch the one engine sound component,
// move the throttle axis or the throttle bar, let simulated time pass and then read the source.
// Snapshots taken at different moments are compared with each other, so a test depends on the
// order of its input and waiting steps. The flight stage outlives a single test and is reset
// before and after each one.
class VehicleEngineSoundTest : public GameplayTest {
 protected:
  VehicleEngineSoundTest() { flight::resetFlightStage(); }
  // The game goes first, so that whatever its objects still do to the flight stage during teardown
  // is wiped by the reset that follows.
  ~VehicleEngineSoundTest() override {
    game.reset();
    flight::resetFlightStage();
  }
  /// The engine sound of the running vehicle.
  template <class Sound>
  Sound& sound() {
    auto all = game->findAll<Sound>();
    // With no match front() would be undefined, and with two the test could listen to the wrong
    // source. It throws because the fatal gtest assertions cannot be used in a function that
    // returns a value.
    if (all.size() != 1) throw std::runtime_error("expected one running engine sound");
    return *all.front();
  }
  /// A snapshot of what a source does now.
  struct Heard {
    bool playing, paused;
    float volume, pitch;
  };
  // Copies the values, so an earlier snapshot stays fixed while the source moves on in later
  // frames.
  static Heard heard(const engine::AudioSource& s) {
    return {s.isPlaying(), s.isPaused(), s.volume(), s.pitch()};
  }
};

TEST_F(VehicleEngineSoundTest, TheTruckIdlesFromTheStartOfPlayAndRisesWithThrottleAndSpeed) {
  // Unlike the startLevel used by the other tests, this leaves the start panel up, so play begins
  // only with the StartOK click below.
  openLevel(3);
  TruckEngineSound& engineSound = sound<TruckEngineSound>();
  engine::AudioSource& source = *engineSound.source;
  seconds(2);
  EXPECT_FALSE(source.isPlaying()) << "silent on the start panel";

  click("StartOK");
  seconds(1);
  const Heard idle = heard(source);
  EXPECT_TRUE(idle.playing);
  EXPECT_NEAR(idle.pitch, engineSound.idlePitch, 0.02f) << "a standing truck idles";
  EXPECT_NEAR(idle.volume, engineSound.idleVolume, 0.02f);

  axes().set(TruckDriverInput::kThrottleAxis, 1.0f);
  frames(6);  // the pedal is down, the truck hardly moving yet
  const Heard pedal = heard(source);
  seconds(4);
  const Heard driving = heard(source);
  const float speed = std::fabs(engineSound.vehicle->forwardSpeed());
  ASSERT_GT(speed, 5.0f) << "the truck drives off";
  // The three snapshots separate the two influences: idle to pedal changes almost only the
  // throttle, pedal to driving adds the speed.
  EXPECT_GT(pedal.pitch, idle.pitch) << "the throttle alone raises the pitch";
  EXPECT_GT(driving.pitch, pedal.pitch) << "and the speed raises it further";
  EXPECT_GT(driving.volume, pedal.volume);
  EXPECT_GT(pedal.volume, idle.volume);
  EXPECT_LE(driving.pitch, engineSound.fullPitch);

  axes().set(TruckDriverInput::kThrottleAxis, 0.0f);
  seconds(1);
  // One second after release the pitch must lie strictly between the idle and the driving value,
  // which rules out both a stuck pitch and a sudden drop to idle.
  EXPECT_LT(source.pitch(), driving.pitch) << "off the pedal the engine falls back";
  EXPECT_GT(source.pitch(), idle.pitch) << "while the truck still rolls";
}

TEST_F(VehicleEngineSoundTest, EachTruckAndTheBusHaveTheirEngine) {
  struct Case {
    int level, truck;
  };
  for (Case c : {Case{3, 0}, Case{3, 1}, Case{3, 2}, Case{11, 0}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " truck " << c.truck);
    startLevel(c.level, c.truck);
    seconds(1);
    // The lookup demands exactly one engine sound, so a leftover from the previous row's level
    // would fail here too.
    engine::AudioSource& source = *sound<TruckEngineSound>().source;
    EXPECT_TRUE(source.isPlayingClip("truck_engine"));
    EXPECT_TRUE(source.object().isChildOf(*truck())) << "the sound is on the vehicle driven";
  }
}

TEST_F(VehicleEngineSoundTest, TheTruckEngineHoldsOnThePausePanelAndStopsAtTheFail) {
  startLevel(7);
  engine::AudioSource& source = *sound<TruckEngineSound>().source;
  axes().set(TruckDriverInput::kThrottleAxis, 1.0f);
  seconds(2);
  ASSERT_TRUE(source.isPlaying());
  // Kept for the comparison after resuming; the tolerance there leaves room for the frame that
  // runs in between.
  const float pitch = source.pitch();
  click("VehicleUI/GamePauseButton");
  frames(1);
  // A held source reports paused and not playing, while a stopped one reports neither. The pair of
  // checks here and after the fail tells the two states apart.
  EXPECT_TRUE(source.isPaused());
  EXPECT_FALSE(source.isPlaying());
  seconds(3);
  EXPECT_TRUE(source.isPaused()) << "held for as long as the pause lasts";
  click("resumeButton");
  frames(1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.pitch(), pitch, 0.1f) << "it goes on where it was";

  level().GameFailPanel();
  frames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(source.isPaused()) << "stopped, not held: nothing brings it back";
  // A long wait, so that a restart some time after the fail would be noticed as well.
  seconds(5);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(VehicleEngineSoundTest, TheDroneStartsWithTheThrottleAndFollowsIt) {
  startLevel(1);
  AeroplaneEngineSound& drone = sound<AeroplaneEngineSound>();
  engine::AudioSource& source = *drone.source;
  seconds(2);
  EXPECT_FALSE(source.isPlaying()) << "no throttle, no drone";
  // The drone is driven through the scroll bar's value from 0 to 1, not through the throttle axis
  // the trucks use.
  auto* bar = object("ThrottleBar").get<engine::Scrollbar>();
  bar->setValue(0.3f);
  seconds(2);
  ASSERT_TRUE(source.isPlayingClip("engine"));
  const Heard low = heard(source);
  bar->setValue(1.0f);
  seconds(4);  // the engine takes its time to open up
  const Heard high = heard(source);
  EXPECT_GT(high.pitch, low.pitch);
  EXPECT_GT(high.volume, low.volume);
  EXPECT_NEAR(high.pitch, drone.fullPitch, 0.02f);

  level().GameFailPanel();
  frames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(source.isPaused());
}

TEST_F(VehicleEngineSoundTest, LeavingTheLevelEndsTheEngineAtOnceEvenAsTheTimeScaleReturns) {
  for (const char* leave : {"PausePannel/MainMenu", "PausePannel/Restart"}) {
    SCOPED_TRACE(leave);
    startLevel(5);
    axes().set(TruckDriverInput::kThrottleAxis, 1.0f);
    seconds(1);
    // This pointer is used only until the level is left. Its object may go with the scene, so the
    // final check searches all sources afresh.
    engine::AudioSource* source = sound<TruckEngineSound>().source.get();
    ASSERT_TRUE(source->isPlaying());
    // The mixer's count may already include stops from the first round, so it is noted here and
    // must grow by exactly one.
    const size_t stopsBefore = mixer().count(engine::AudioEventKind::Stop, "truck_engine");
    click("VehicleUI/GamePauseButton");
    frames(1);
    click(leave);
    frames(2);
    EXPECT_EQ(mixer().count(engine::AudioEventKind::Stop, "truck_engine"), stopsBefore + 1);
    seconds(6);  // the menu button loads the menu 4 s later, the restart at once
    bool anyPlaying = false;
    for (const engine::AudioSource* s : game->findAll<engine::AudioSource>())
      anyPlaying = anyPlaying || s->isPlayingClip("truck_engine");
    EXPECT_FALSE(anyPlaying);
    // Released again so that the second round does not begin with the throttle held down.
    axes().set(TruckDriverInput::kThrottleAxis, 0.0f);
  }
}

}  // namespace
}  // namespace gameplay_test
