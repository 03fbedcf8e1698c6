// The menu's moving scenery and typed text: the swaying menu camera, the spinning model,
// the turning sky and the typewriter.

#include <gtest/gtest.h>

#include <cmath>

#include "flow/saved_progress.h"
#include "menu/car_rotatio.h"
#include "menu/cloud_rotation.h"
#include "menu/main_menu.h"
#include "menu/start_camera.h"
#include "menu/typer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using testing_support::EngineTest;

constexpr double kQuarter = 0.25;  // exact in binary, so timers reach 0 exactly

class MenuStartCameraTest : public EngineTest {
 protected:
  MenuStartCameraTest() {
    truck = &tagged("Truck", "Truck", {0, 0, 0});
    p1 = &tagged("pos1", "pos1", {-100, 0, -10});
    p2 = &tagged("pos2", "pos2", {100, 0, -10});
    camera = &game->createObject("MenuCamera");
    camera->transform().setPosition({0, 0, -10});
    cam = &camera->add<startcamera>();
    cam->pos1 = p1;
    cam->pos2 = p2;
    cam->movingSpeed = 4.0f;  // one world unit per quarter second
  }
  engine::Object& tagged(const char* name, const char* tag, engine::Vec3 at) {
    engine::Object& o = game->createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    return o;
  }
  float cameraX() const { return camera->transform().position().x; }

  engine::Object *truck, *p1, *p2, *camera;
  startcamera* cam;
};

TEST_F(MenuStartCameraTest, FirstStepGoesTowardsPos1ThenFiveSecondsTowardsPos2) {
  frames(1, kQuarter);  // start (one step towards pos1) and the first frame (towards pos2)
  EXPECT_FLOAT_EQ(cameraX(), 0.0f);
  frames(18, kQuarter);
  EXPECT_FLOAT_EQ(cameraX(), 18.0f);
  EXPECT_FALSE(cam->moveleft);
}

TEST_F(MenuStartCameraTest, SwitchesTargetWhenTheTimerReachesExactlyZero) {
  frames(19, kQuarter);
  EXPECT_FALSE(cam->moveleft);
  EXPECT_FLOAT_EQ(cam->timer, 0.25f);
  frames(1, kQuarter);  // 20 x 0.25 s = 5 s: the timer reaches 0
  EXPECT_TRUE(cam->moveleft);
  EXPECT_FLOAT_EQ(cam->timer, 5.0f);
  EXPECT_FLOAT_EQ(cameraX(), 17.0f);  // that frame already heads back to pos1
}

TEST_F(MenuStartCameraTest, LooksAtTheTruckAndFindsTheTaggedObjectsAnewEveryFrame) {
  // Each frame turns towards the truck from where the camera stands, then moves.
  auto lookingFrom = [&](engine::Vec3 from, const engine::Object& at) {
    const engine::Vec3 expected = (at.transform().position() - from).normalized();
    return engine::dot(camera->transform().forward(), expected);
  };
  frames(1, kQuarter);
  engine::Vec3 before = camera->transform().position();
  frames(1, kQuarter);
  EXPECT_NEAR(lookingFrom(before, *truck), 1.0f, 1e-5f);

  // A new pos2 and a new truck replace the old ones at once.
  p2->setTag("Untagged");
  engine::Object& newTarget = tagged("pos2b", "pos2", {cameraX(), 0, 100});
  truck->setTag("Untagged");
  engine::Object& newTruck = tagged("Truck b", "Truck", {cameraX(), 50, -10});
  before = camera->transform().position();
  frames(1, kQuarter);
  EXPECT_EQ(cam->pos2.get(), &newTarget);
  EXPECT_EQ(cam->direction.get(), &newTruck);
  EXPECT_FLOAT_EQ(camera->transform().position().z, before.z + 1.0f);
  EXPECT_NEAR(lookingFrom(before, newTruck), 1.0f, 1e-5f);
}

TEST_F(MenuStartCameraTest, MissingTaggedObjectsAreReportedOnceAndDoNotStopTheCamera) {
  p2->setTag("Untagged");
  frames(10, kQuarter);
  EXPECT_EQ(logs.count("no active object tagged \"pos2\""), 1u);
  EXPECT_EQ(logs.errors(), 0u);
}

using MenuSceneryTest = EngineTest;

TEST_F(MenuSceneryTest, ModelAndSkyTurnAboutTheirOwnAxesInScaledTime) {
  engine::Object& model = game->createObject("Model");
  model.add<carRotatio>().speed = 40.0f;
  engine::Object& sky = game->createObject("Sky");
  sky.add<CloudRotation>().planetSpeedRotation = 20.0f;
  frames(2, kQuarter);
  EXPECT_NEAR(model.transform().eulerAngles().x, 20.0f, 1e-3f);
  EXPECT_NEAR(model.transform().eulerAngles().y, 0.0f, 1e-3f);
  EXPECT_NEAR(sky.transform().eulerAngles().y, 10.0f, 1e-3f);
  EXPECT_NEAR(sky.transform().eulerAngles().x, 0.0f, 1e-3f);
  game->setTimeScale(0.0f);
  frames(4, kQuarter);
  EXPECT_NEAR(sky.transform().eulerAngles().y, 10.0f, 1e-3f);
}

class MenuTyperTest : public EngineTest {
 protected:
  MenuTyperTest() { mainmenu::resetClassValues(); }
  ~MenuTyperTest() override { mainmenu::resetClassValues(); }
  Typer& typer(std::vector<std::string> texts, int level) {
    mainmenu::currentlevel = level;
    engine::Object& o = game->createObject("Typer");
    label = &o.add<engine::Text>("old text");
    Typer& t = o.add<Typer>();
    t.TypingText = label;
    t.leveltext = std::move(texts);
    return t;
  }
  engine::Text* label = nullptr;
};

TEST_F(MenuTyperTest, TypesOneUnitAboutEveryFourFramesAndStopsAtTheEnd) {
  Typer& t = typer({"first", "Go!"}, 2);
  frames(1);
  EXPECT_EQ(t.CurrentLevel, 1);
  EXPECT_EQ(label->text, "G");
  frames(3);
  EXPECT_EQ(label->text, "G");
  frames(2);
  EXPECT_EQ(label->text, "Go");
  frames(200);
  EXPECT_EQ(label->text, "Go!");
  EXPECT_EQ(t.index, 3);
  EXPECT_FALSE(t.isInvoking("Writer"));
}

TEST_F(MenuTyperTest, EmptyTextLogsOnceAndTypesNothing) {
  Typer& t = typer({"", "x"}, 1);
  frames(30);
  EXPECT_EQ(logs.count("Enter Some Text to type"), 1u);
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(t.index, 0);
}

TEST_F(MenuTyperTest, CountsSixteenBitUnitsAndShowsAPairOnlyWhenComplete) {
  Typer& t = typer({"\xC3\xA9\xF0\x9F\x9A\x9A"}, 1);  // "é" and a truck emoji (a surrogate pair)
  frames(1);
  EXPECT_EQ(label->text, "\xC3\xA9");
  frames(5);
  EXPECT_EQ(t.index, 2);
  EXPECT_EQ(label->text, "\xC3\xA9");  // half a pair is not shown
  frames(5);
  EXPECT_EQ(t.index, 3);
  EXPECT_EQ(label->text, "\xC3\xA9\xF0\x9F\x9A\x9A");
}

TEST_F(MenuTyperTest, ATextReplacedOrALabelRewrittenWhileTypingIsFollowed) {
  Typer& t = typer({"abcdef"}, 1);
  frames(1);
  EXPECT_EQ(label->text, "a");
  t.leveltext[0] = "ABCDEFGH";  // the same string, another text: typing goes on in it
  frames(5);
  EXPECT_EQ(label->text, "aB");
  label->text = "something else";  // the label is the typer's again at the next unit
  frames(4);
  EXPECT_EQ(label->text, "aBC");
  frames(200);
  EXPECT_EQ(label->text, "aBCDEFGH");
}

TEST_F(MenuTyperTest, AHighSurrogateWithoutItsPartnerIsLeftOut) {
  Typer& t = typer({"x\xED\xA0\x80y"}, 1);  // "x", a lone high surrogate (U+D800), "y"
  frames(6);
  EXPECT_EQ(t.index, 2);
  EXPECT_EQ(label->text, "x");  // the high half waits for a partner
  frames(200);
  EXPECT_EQ(t.index, 3);
  EXPECT_EQ(label->text, "xy");  // none came: it is left out
}

TEST_F(MenuTyperTest, ALevelWithoutTextIsReportedAndTypesNothing) {
  testing_support::expectErrorLine("Typer: no level text for level 0 (1 texts) on Typer");
  typer({"only one"}, 0);  // before any level was chosen
  frames(5);
  EXPECT_TRUE(logs.contains("Typer: no level text for level 0"));
  EXPECT_EQ(label->text, "");
}

TEST_F(MenuTyperTest, SetLevelSavesTheLevelAndWaitTypesAfterADelay) {
  Typer& t = typer({"ab"}, 1);
  t.SetLevel(9);
  EXPECT_EQ(store.getInt(SavedProgress::kLevel), 9);
  frames(100);
  ASSERT_EQ(label->text, "ab");
  t.clear();
  EXPECT_EQ(label->text, "");
  t.Wait();
  frames(1);
  EXPECT_EQ(label->text, "");  // 0.02 s have not passed yet
  frames(1);
  EXPECT_EQ(label->text, "a");
}

}  // namespace
