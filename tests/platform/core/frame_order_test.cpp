// The order of one frame, checked on a recorded trace of components, deferred calls,
// routines and a service:
//   physics steps → input → starts, frame steps → service update, deferred calls, routine
//   resumptions → after-frame steps → drawing → end-of-frame resumptions → destructions,
//   scene activation.

#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "tests/platform/core/core_fixture.h"

namespace {

using core_test::Probe;
using core_test::TraceService;
using engine::Object;

class Orderly : public Probe {
 public:
  using Probe::Probe;
  std::function<void()> duringFrame;

  std::span<const engine::Method> methods() const override {
    static constexpr engine::Method list[] = {engine::method<&Orderly::Ping>("Ping")};
    return list;
  }
  void Ping() { record("invoke"); }
  engine::Routine Waits() {
    co_await engine::NextFrame{};
    record("routine.nextFrame");
    co_await engine::EndOfFrame{};
    record("routine.endOfFrame");
  }
  void onFrame() override {
    Probe::onFrame();
    if (duringFrame) std::exchange(duringFrame, nullptr)();
  }
};

class CoreFrameOrder : public core_test::CoreTest {
 protected:
  CoreFrameOrder() { engine.addService(service); }
  // The service dies before the engine that still calls it while tearing down.
  ~CoreFrameOrder() override { engine.removeService(service); }
  TraceService service{trace};
};

TEST_F(CoreFrameOrder, OneFrameRunsItsStepsInTheDocumentedOrder) {
  engine.registerScene(
      1, [&](engine::Engine& e) { e.createObject("Newcomer").add<Probe>(trace, "newcomer"); });
  // A physics step as long as the frame: exactly one step per frame.
  constexpr float kStep = 0.02f;
  engine.clock().setFixedDeltaTime(kStep);
  auto& a = make("A").add<Orderly>(trace, "a");
  Object& victim = make("Victim");
  victim.add<Probe>(trace, "victim");
  engine.frame(kStep);

  make("B").add<Probe>(trace, "b");  // starts in the next frame
  a.invoke("Ping", 0);
  a.startRoutine(a.Waits());
  a.duringFrame = [&] {
    engine.destroy(victim);
    engine.loadScene(1);
  };
  trace.clear();
  engine.frame(kStep);

  const std::vector<std::string> expected = {
      // 1. physics: components, then services, per step
      "a.physics", "victim.physics", "service.physics",
      // 2. input
      "service.input",
      // 3. starts, then frame steps; the victim still steps in the frame of its destroy
      "b.start", "a.frame", "victim.frame", "b.frame",
      // 4. queued service events, deferred calls, routine resumptions
      "service.update", "a.invoke", "a.routine.nextFrame",
      // 5. after-frame steps; 6. drawing; 7. end-of-frame resumptions
      "a.afterFrame", "victim.afterFrame", "b.afterFrame", "service.draw", "a.routine.endOfFrame",
      // 8. destructions ...
      "victim.disable", "victim.destroy", "service.objectDestroyed Victim",
      // ... then the scene change: the old scene goes, the new one is built and enabled
      "a.disable", "b.disable", "a.destroy", "b.destroy", "service.objectDestroyed A",
      "service.objectDestroyed B", "newcomer.create", "newcomer.enable",
      "service.sceneActivated 1"};
  EXPECT_EQ(trace.events, expected);
}

TEST_F(CoreFrameOrder, EveryPhysicsStepRunsBeforeInput) {
  auto& t = engine.clock();
  t.setFixedDeltaTime(0.25f);
  t.setMaximumDeltaTime(1.0f);
  make("p").add<Probe>(trace, "p");
  frames(1, 0.25);  // the probe starts here, after this frame's physics
  trace.clear();
  engine.frame(0.75);
  EXPECT_THAT(std::vector<std::string>(trace.events.begin(), trace.events.begin() + 7),
              testing::ElementsAre("p.physics", "service.physics", "p.physics", "service.physics",
                                   "p.physics", "service.physics", "service.input"));
}

TEST_F(CoreFrameOrder, ServicesHearOfEveryDestroyedObject) {
  Object& root = make("Root");
  make("Leaf", &root);
  engine.destroy(root);
  trace.clear();
  frames(1);
  EXPECT_EQ(trace.count("service.objectDestroyed Root"), 1u);
  EXPECT_EQ(trace.count("service.objectDestroyed Leaf"), 1u);
  EXPECT_LT(trace.indexOf("service.draw"), trace.indexOf("service.objectDestroyed Root"));
}

}  // namespace
