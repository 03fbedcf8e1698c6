// Running the checks of what components and class-wide values hold against a small scene:
// what each one passes on, and what a failing one says it found.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/script/class_values.h"
#include "platform/script/scenario_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/input/input_fixture.h"

namespace other {
/// Shares its short name with engine::Image, so "Image" alone names two types.
class Image : public engine::Component {};
}  // namespace other

namespace {

using input_test::InputTest;

// Sits in the unnamed namespace, so messages print its full type as "(anonymous
// namespace)::Beacon", while scripts can still name it by the short "Beacon".
class Beacon : public engine::Component {};

// Class-wide values of the kind the game hands between scenes.
int chosenLevel = 0;
bool failed = false;
float flightSeconds = 0.0f;

// Gives each check something to hold and something to fail on. Objects differ in which components
// they carry, and the buttons change the state that later script lines read.
void buildScene(engine::Engine& e) {
  e.createObject("Bar").add<engine::Image>().color = {0.3f, 1.0f, 0.5f, 0.25f};
  auto& marker = e.createObject("Marker");
  // All four colour channels here are exact in binary, which lets the scripts check this colour
  // with a tolerance of 0. Bar's 0.3 is not exact, so its checks allow a margin.
  marker.add<engine::ShapeRenderer>(engine::PrimitiveShape::Box, engine::Vec3::one(),
                                    engine::Color{1.0f, 0.0f, 0.0f, 0.5f});
  marker.transform().setLocalScale({1.5f, 2.0f, 0.5f});
  e.createObject("Arrow").add<engine::SpriteRenderer>().color = {0.0f, 0.0f, 1.0f, 0.0f};
  e.createObject("Label").add<engine::Text>();
  // Has no component a colour or enabled check could use, which brings out both the "has no image,
  // shape, sprite or text label" message and the "(it has none)" list.
  e.createObject("Empty");

  auto& truck = e.createObject("Truck");
  truck.add<engine::BoxCollider>();
  truck.add<engine::RigidBody>().setDrag(15.0f);

  auto& beacons = e.createObject("Beacons");
  beacons.add<Beacon>();
  // One Beacon on and one off on the same object: neither "yes" nor "no" passes, because the check
  // wants every component of the named type in the asked state.
  beacons.add<Beacon>().setEnabled(false);
  auto& lamp = e.createObject("Lamp");
  lamp.add<Beacon>().setEnabled(false);
  auto& twoImages = e.createObject("TwoImages");
  twoImages.add<engine::Image>();
  twoImages.add<other::Image>();

  // With playOnAwake set, the first frame starts "hum" once without any click. That one play is
  // the count the sound checks expect.
  auto& speaker =
      e.createObject("Speaker").add<engine::AudioSource>(engine::makeAudioClip("hum", 10));
  speaker.playOnAwake = true;
  // Plays "chime" through the source whose own clip is "hum", so the plays have to be counted by
  // the name of the clip played and not by the source's clip.
  e.createObject("chime").add<engine::Button>().addClickHandler(
      [s = engine::Ref<engine::AudioSource>(&speaker)] {
        s->playOneShot(engine::makeAudioClip("chime", 0.5f));
      });
  e.createObject("hush").add<engine::Button>().addClickHandler(
      [s = engine::Ref<engine::AudioSource>(&speaker)] {
        s->pause();
        s->unPause();
        s->stop();
      });
  e.createObject("slow").add<engine::Button>().addClickHandler(
      [ep = &e] { ep->setTimeScale(0.25f); });
  // Writes one value of each watched type: a whole number, a flag and a fraction. 12.5 is exact in
  // a float, so the script can name it as it is.
  e.createObject("choose").add<engine::Button>().addClickHandler([] {
    chosenLevel = 3;
    failed = true;
    flightSeconds = 12.5f;
  });
}

class ScriptStateChecksTest : public InputTest {
 protected:
  ScriptStateChecksTest() {
    // These globals outlive the fixture. Without the reset, a test that clicked "choose" would
    // leave 3, true and 12.5 behind for the next test in the same process.
    chosenLevel = 0;
    failed = false;
    flightSeconds = 0.0f;
    game->registerScene(0, buildScene);
    // The table follows the variables themselves: a script reads 0 for Menu.currentlevel, clicks
    // "choose" and then reads 3 with no second watch call.
    auto& values = game->use<engine::script::ClassValues>();
    values.watch("Menu.currentlevel", chosenLevel);
    values.watch("Rules.gfail", failed);
    values.watch("Level.airtime", flightSeconds);
  }
  // Empties the stream before each run, so a search of the output can only match what the latest
  // script said.
  engine::script::RunResult run(const std::string& text) {
    out.str({});
    return engine::script::runScenario(engine::script::parseScenario(text), *game, out);
  }
  std::ostringstream out;
};

// Reads the fields, sounds and time scale both before and after the clicks that change them, so a
// check that kept an earlier answer would fail. Bar at 0.31 and 0.99 is off by 0.01 per channel
// and passes within 0.02.
TEST_F(ScriptStateChecksTest, ChecksPassOnWhatTheSceneHolds) {
  auto r =
      run("frames 1\n"
          "expect color Bar 0.3 1 0.5 0.25 0.001\n"
          "expect color Marker 1 0 0 0.5 0\n"
          "expect color Arrow 0 0 1 0 0\n"
          "expect color Label 1 1 1 1 0\n"
          "expect color Bar 0.31 0.99 0.5 0.25 0.02\n"
          "expect drag Truck 15\n"
          "expect enabled Truck RigidBody yes\n"
          "expect enabled Truck engine::RigidBody yes\n"
          "expect enabled Lamp Beacon no\n"
          "expect enabled TwoImages engine::Image yes\n"
          "expect enabled TwoImages other::Image yes\n"
          "expect scale Marker 1.5 2 0.5 0\n"
          "expect scale Bar 1 1 1 0\n"
          "expect field Menu.currentlevel 0\n"
          "expect field Rules.gfail false\n"
          "expect field Level.airtime 0\n"
          "click choose\n"
          "expect field Menu.currentlevel 3\n"
          "expect field Rules.gfail true\n"
          "expect field Level.airtime 12.5\n"
          "expect sound-count hum 1\n"
          "expect sound-count chime 0\n"
          "click chime\n"
          "click chime\n"
          "expect sound-count chime 2\n"
          "expect timescale-between 1 1\n"
          "click slow\n"
          "expect timescale-between 0 0.5\n"
          "expect timescale-between 0.25 0.25\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
}

// Exit code 1 means the check was understood but did not hold, which includes a missing object or
// component. Code 2 means the line could not be judged: an ambiguous type name, an unlisted value
// or a value of the wrong kind.
TEST_F(ScriptStateChecksTest, AFailingCheckSaysWhatItExpectedAndFound) {
  struct Case {
    const char* check;
    int exitCode;
    const char* said;
  };
  // Type names match whole or from a "::" on, so "Body" and "gine::RigidBody" find nothing. A
  // colour fails on a single channel: Arrow's alpha is 0 against an expected 1, more than the 0.5
  // allowed. A tolerance of -0 counts as zero.
  const Case cases[] = {
      {"expect color Bar 0.3 1 0.5 1 0.01", 1,
       "expected Bar image colour (0.3, 1, 0.5, 1) within 0.01, found (0.300, 1.000, 0.500, "
       "0.250)"},
      {"expect color Marker 1 0 0 0.5 -0", 0, ""},
      {"expect color Marker 0.9 0 0 0.5 0.05", 1, "expected Marker shape colour"},
      {"expect color Arrow 0 0 1 1 0.5", 1, "expected Arrow sprite colour (0, 0, 1, 1) within 0.5"},
      {"expect color Empty 1 1 1 1 0", 1, "Empty has no image, shape, sprite or text label"},
      {"expect color Nowhere 1 1 1 1 0", 1, "no object called \"Nowhere\""},
      {"expect drag Truck 0.01", 1, "expected Truck drag 0.01, found 15"},
      {"expect drag Bar 1", 1, "Bar has no rigid body"},
      {"expect enabled Truck RigidBody no", 1,
       "expected Truck (engine::RigidBody) disabled, found it enabled"},
      {"expect enabled Lamp Beacon yes", 1, "disabled"},
      {"expect enabled Beacons Beacon yes", 1,
       "Beacons ((anonymous namespace)::Beacon) enabled, found it disabled"},
      {"expect enabled Beacons Beacon no", 1, "found it enabled"},
      {"expect enabled Truck Body yes", 1,
       "Truck has no component \"Body\" (it has engine::BoxCollider, engine::RigidBody)"},
      {"expect enabled Truck gine::RigidBody yes", 1, "has no component"},
      {"expect enabled Empty Beacon yes", 1, "Empty has no component \"Beacon\" (it has none)"},
      {"expect enabled TwoImages Image yes", 2,
       "\"Image\" is ambiguous on TwoImages: engine::Image, other::Image"},
      {"expect scale Marker 1.5 2 1 0.1", 1,
       "expected Marker local scale (1.5, 2, 1) within 0.1, found (1.500, 2.000, 0.500)"},
      {"expect field Menu.currentlevel 2", 1, "expected Menu.currentlevel = 2, found 0"},
      {"expect field Menu.currentlevel 0.0001", 1, "found 0"},
      {"expect field Rules.gfail true", 1, "expected Rules.gfail = true, found false"},
      {"expect field Level.airtime 1", 1, "expected Level.airtime = 1, found 0"},
      {"expect field Rules.gfail 0", 2, "Rules.gfail is true or false, not a number"},
      {"expect field Menu.currentlevel false", 2,
       "Menu.currentlevel is a number, not true or false"},
      {"expect field Menu.level 1", 2,
       "no class-wide value called \"Menu.level\" (the game lists Level.airtime, "
       "Menu.currentlevel, "
       "Rules.gfail)"},
      {"expect sound-count hum 0", 1,
       "expected 0 plays of the sound \"hum\" since the script started, found 1"},
      {"expect sound-count chime 1", 1, "found 0"},
      {"expect timescale-between 0 0.99", 1, "expected a time scale from 0 to 0.99, found 1"},
  };
  // The cases share one game, yet "hum" is still found played once since the script started in a
  // late case, so the sound has to start again within each run.
  for (const Case& c : cases) {
    auto r = run(std::string("frames 1\n") + c.check + "\n");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.check << "\n" << out.str();
    EXPECT_EQ(r.line, c.exitCode == 0 ? 0 : 2) << c.check;
    // An empty `said` is found at position 0 of any output, so the passing case puts no demand on
    // the text.
    EXPECT_NE(out.str().find(c.said), std::string::npos) << c.check << " -> " << out.str();
  }
}

TEST_F(ScriptStateChecksTest, SoundsPlayedBeforeTheScriptAreNotCounted) {
  // Puts a "chime" in the mixer's record before the script begins. If the count did not start from
  // that point, the first check would find 1 instead of 0, and the one after the click 2.
  mixer().record(
      engine::AudioEvent{engine::AudioEventKind::OneShot, "chime", "Earlier", 1.0f, 1.0f, 0.0});
  EXPECT_EQ(run("frames 1\nexpect sound-count chime 0\nclick chime\nexpect sound-count chime 1\n")
                .exitCode,
            0)
      << out.str();
}

TEST_F(ScriptStateChecksTest, StopsAndPausesAreNotPlays) {
  auto r =
      run("frames 1\n"
          "click hush\n"
          "frames 1\n"
          "expect sound-count hum 1\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  // Shows that the "hush" handler really ran. Without these three counts, a click that did nothing
  // would also leave "hum" at one play.
  EXPECT_EQ(mixer().count(engine::AudioEventKind::Pause, "hum"), 1u);
  EXPECT_EQ(mixer().count(engine::AudioEventKind::UnPause, "hum"), 1u);
  EXPECT_EQ(mixer().count(engine::AudioEventKind::Stop, "hum"), 1u);
}

TEST_F(ScriptStateChecksTest, AnEngineWithoutTheGamesTableKnowsNoValues) {
  // Replaces the engine the constructor set up, and the watched values go with it. The input
  // service and the scene have to be given to the new engine again before a script can run.
  freshEngine();
  game->use<engine::InputService>();
  game->registerScene(0, buildScene);
  auto r = run("frames 1\nexpect field Menu.currentlevel 0\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(out.str().find("(the game lists none)"), std::string::npos) << out.str();
}

}  // namespace
