// Deferred calls by method name: after a delay, repeating, cancelled; all in scaled time.

#include <gmock/gmock.h>

#include "tests/platform/core/core_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using core_test::kQuarter;
using testing::ElementsAre;
using testing::IsEmpty;

// Schedules component methods by name and steps the engine through fixed frame times, then
// compares when and in what order they ran. invoke and invokeRepeating look a name up in the table
// a component returns from methods(), and the call lands in a later frame once scaled time has
// reached its due time. Most tests use quarter-second frames, so the recorded times are exact and
// can be compared with plain equality.
class CoreDeferredCalls : public core_test::CoreTest {};

// Notes the scaled time of every call of each of its methods.
class Caller : public engine::Component {
 public:
  std::vector<double> pings, ticks;
  std::vector<std::string> order;

  // Names resolve through this table, so a method missing from it cannot be scheduled, even if it
  // is public.
  std::span<const engine::Method> methods() const override {
    // The returned span does not own its elements; static storage keeps them alive after the
    // return.
    static constexpr engine::Method list[] = {
        engine::method<&Caller::Ping>("Ping"), engine::method<&Caller::Tick>("Tick"),
        engine::method<&Caller::Again>("Again"), engine::method<&Caller::Fail>("Fail")};
    return list;
  }
  void Ping() {
    pings.push_back(engine().clock().time());
    order.push_back("Ping");
  }
  void Tick() {
    ticks.push_back(engine().clock().time());
    order.push_back("Tick");
  }
  // Schedules itself again: the new call waits for a later frame.
  void Again() {
    order.push_back("Again@" + std::to_string(engine().clock().frameCount()));
    // The entry is pushed before this check, so the call reschedules itself at sizes 1 and 2 and
    // stops at 3.
    if (order.size() < 3) invoke("Again", 0);
  }
  void Fail() { throw std::runtime_error("deferred failure"); }
};

class CoreDeferredCallsOn : public CoreDeferredCalls {
 protected:
  // Initialised after the base class, whose engine must already exist for make() to work.
  Caller& caller = make("Caller").add<Caller>();
};

TEST_F(CoreDeferredCallsOn, InvokeRunsOnceAfterItsDelay) {
  caller.invoke("Ping", 1.0f);
  EXPECT_TRUE(caller.isInvoking("Ping"));
  // Three frames bring the time to 0.75; the fourth reaches 1.0, and a call is due as soon as the
  // time equals its delay.
  frames(3, kQuarter);
  EXPECT_THAT(caller.pings, IsEmpty());
  frames(1, kQuarter);
  EXPECT_THAT(caller.pings, ElementsAre(1.0));
  EXPECT_FALSE(caller.isInvoking("Ping"));
  frames(8, kQuarter);
  EXPECT_THAT(caller.pings, ElementsAre(1.0));
}

TEST_F(CoreDeferredCallsOn, ZeroDelayWaitsForTheNextFrame) {
  caller.invoke("Ping", 0);
  EXPECT_THAT(caller.pings, IsEmpty()) << "never called at once";
  frames(1, kQuarter);
  EXPECT_THAT(caller.pings, ElementsAre(0.25));
}

TEST_F(CoreDeferredCallsOn, ACallScheduledByACallRunsInALaterFrame) {
  caller.invoke("Again", 0);
  // Three frames run the chain, one call each; the fourth shows that it has ended.
  frames(4);
  EXPECT_THAT(caller.order, ElementsAre("Again@1", "Again@2", "Again@3"));
}

TEST_F(CoreDeferredCallsOn, DelaysAreInScaledTime) {
  engine.setTimeScale(0.5f);
  caller.invoke("Ping", 1.0f);
  // At half scale a frame adds 0.125 s, so seven give 0.875 and the eighth gives exactly 1.0.
  frames(7, kQuarter);
  EXPECT_THAT(caller.pings, IsEmpty());
  frames(1, kQuarter);
  EXPECT_THAT(caller.pings, ElementsAre(1.0));
}

TEST_F(CoreDeferredCallsOn, ZeroTimeScaleFreezesThem) {
  caller.invoke("Ping", 0.5f);
  caller.invokeRepeating("Tick", 0.25f, 0.25f);
  frames(1, kQuarter);
  ASSERT_THAT(caller.ticks, ElementsAre(0.25));
  engine.setTimeScale(0);
  // Time stays at 0.25 however many frames pass. The pending call is kept, and the first unfrozen
  // frame brings the time to 0.5, where it is due.
  frames(100, kQuarter);
  EXPECT_THAT(caller.pings, IsEmpty());
  EXPECT_THAT(caller.ticks, ElementsAre(0.25));
  EXPECT_TRUE(caller.isInvoking("Ping"));
  engine.setTimeScale(1);
  frames(1, kQuarter);
  EXPECT_THAT(caller.pings, ElementsAre(0.5));
}

TEST_F(CoreDeferredCallsOn, AFastRepeatingCallKeepsNoBacklogToRunOffWhileFrozen) {
  // Ten ticks a second on four frames a second: at most one call a frame, missed ticks
  // dropped, so nothing is left over to run while time stands still.
  caller.invokeRepeating("Tick", 0.1f, 0.1f);
  // Forty frames cover 10 s, enough for about 100 intervals of 0.1 s, yet only 40 calls are made.
  frames(40, kQuarter);
  const size_t beforeFreeze = caller.ticks.size();
  EXPECT_EQ(beforeFreeze, 40u);
  engine.setTimeScale(0);
  frames(40, kQuarter);
  EXPECT_EQ(caller.ticks.size(), beforeFreeze);
  engine.setTimeScale(1);
  frames(1, kQuarter);
  EXPECT_EQ(caller.ticks.size(), beforeFreeze + 1);
}

TEST_F(CoreDeferredCallsOn, RepeatingCallsRunAtTheirInterval) {
  caller.invokeRepeating("Tick", 0.5f, 0.5f);
  frames(12, kQuarter);
  EXPECT_THAT(caller.ticks, ElementsAre(0.5, 1.0, 1.5, 2.0, 2.5, 3.0));
  EXPECT_TRUE(caller.isInvoking("Tick"));
}

TEST_F(CoreDeferredCallsOn, RepeatingNeedsAPositiveInterval) {
  testing_support::expectErrorLine("repeating call of Tick needs an interval above 0");
  caller.invokeRepeating("Tick", 0, 0);
  // Zero and negative intervals are both refused at the call, so nothing is queued and each
  // attempt logs one error.
  caller.invokeRepeating("Tick", 0, -1);
  EXPECT_EQ(logs.errors(), 2u);
  EXPECT_FALSE(caller.isInvoking("Tick"));
  frames(4, kQuarter);
  EXPECT_THAT(caller.ticks, IsEmpty());
}

TEST_F(CoreDeferredCallsOn, CancelByNameLeavesTheOthers) {
  caller.invoke("Ping", 1.0f);
  caller.invokeRepeating("Tick", 0.25f, 0.25f);
  frames(2, kQuarter);
  caller.cancelInvoke("Tick");
  EXPECT_FALSE(caller.isInvoking("Tick"));
  EXPECT_TRUE(caller.isInvoking("Ping"));
  // Runs on to 1.5 s, past the ticks that were cancelled at 0.5 s and past the single call due at
  // 1.0 s.
  frames(4, kQuarter);
  EXPECT_THAT(caller.ticks, ElementsAre(0.25, 0.5));
  EXPECT_THAT(caller.pings, ElementsAre(1.0));
}

TEST_F(CoreDeferredCallsOn, CancelWithoutANameStopsAll) {
  caller.invoke("Ping", 0.25f);
  // Two calls of one method may be pending at once; the cancel without a name must drop both.
  caller.invoke("Ping", 0.5f);
  caller.invokeRepeating("Tick", 0.25f, 0.25f);
  caller.cancelInvoke();
  EXPECT_FALSE(caller.isInvoking("Ping"));
  EXPECT_FALSE(caller.isInvoking("Tick"));
  frames(4, kQuarter);
  EXPECT_THAT(caller.order, IsEmpty());
}

TEST_F(CoreDeferredCallsOn, CancelFromInsideARepeatingCallStopsIt) {
  class SelfCancel : public engine::Component {
   public:
    int calls = 0;
    std::span<const engine::Method> methods() const override {
      static constexpr engine::Method list[] = {engine::method<&SelfCancel::Step>("Step")};
      return list;
    }
    void Step() {
      // Cancels while its own call is running. If the repeat were queued again after the method
      // returned, the count would go past 2 in the remaining frames.
      if (++calls == 2) cancelInvoke("Step");
    }
  };
  auto& c = make("o").add<SelfCancel>();
  c.invokeRepeating("Step", 0, 0.25f);
  frames(10, kQuarter);
  EXPECT_EQ(c.calls, 2);
}

TEST_F(CoreDeferredCallsOn, CallsDueInOneFrameRunInDueOrder) {
  // Scheduled in the reverse of their due order, so running them in the order of scheduling would
  // fail the test.
  caller.invoke("Tick", 0.5f);
  caller.invoke("Ping", 0.25f);
  // Raises the cap on a frame's time so that the 0.75 s frame counts in full and passes both due
  // times at once.
  engine.clock().setMaximumDeltaTime(1.0f);
  frames(1, 0.75);
  EXPECT_THAT(caller.order, ElementsAre("Ping", "Tick"));
}

TEST_F(CoreDeferredCallsOn, UnknownNameLogsAnErrorAndDoesNothing) {
  testing_support::expectErrorLine("no method called NoSuchMethod to call by name");
  testing_support::expectErrorLine("no method called AlsoMissing to call by name");
  caller.invoke("NoSuchMethod", 0);
  caller.invokeRepeating("AlsoMissing", 0, 1);
  EXPECT_EQ(logs.errors(), 2u);
  EXPECT_TRUE(logs.contains("NoSuchMethod"));
  EXPECT_TRUE(logs.contains("AlsoMissing"));
  EXPECT_TRUE(logs.contains("Caller")) << "names the object";
  EXPECT_FALSE(caller.isInvoking("NoSuchMethod"));
  frames(3, kQuarter);
  EXPECT_THAT(caller.order, IsEmpty());
  // The errors come from scheduling alone; the frames in between add none.
  EXPECT_EQ(logs.errors(), 2u);
}

TEST_F(CoreDeferredCallsOn, AFailingCallIsLoggedAndTheOthersRun) {
  testing_support::expectErrorLine("Fail: deferred failure");
  // Scheduled ahead of Ping and due in the same frame, so the throw must not end the processing of
  // due calls.
  caller.invoke("Fail", 0);
  caller.invoke("Ping", 0);
  frames(1, kQuarter);
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("deferred failure"));
  EXPECT_TRUE(logs.contains("Fail"));
  EXPECT_THAT(caller.pings, ElementsAre(0.25));
}

// Counts its calls into a counter that outlives it.
class Counted : public engine::Component {
 public:
  // The counter belongs to the test, so it can still be read after the component is destroyed.
  explicit Counted(int& calls) : calls_(&calls) {}
  std::span<const engine::Method> methods() const override {
    static constexpr engine::Method list[] = {engine::method<&Counted::Count>("Count")};
    return list;
  }
  void Count() { ++*calls_; }

 private:
  int* calls_;
};

TEST_F(CoreDeferredCalls, CallsEndWithTheirComponent) {
  int calls = 0;
  auto& c = make("o").add<Counted>(calls);
  c.invokeRepeating("Count", 0.25f, 0.25f);
  c.invoke("Count", 0.75f);
  frames(2, kQuarter);
  EXPECT_EQ(calls, 2);
  engine.destroy(c);
  frames(1, kQuarter);  // still called in the frame of its destruction
  // The third frame reaches 0.75 s, where the repeating call and the single one are both due: 2 +
  // 2 = 4.
  EXPECT_EQ(calls, 4);
  frames(4, kQuarter);
  EXPECT_EQ(calls, 4);
}

TEST_F(CoreDeferredCalls, CallsEndWithTheirObject) {
  int calls = 0;
  auto& c = make("o").add<Counted>(calls);
  c.invokeRepeating("Count", 0.25f, 0.25f);
  // Destruction waits for the end of the next frame, so the call due at 0.25 s still runs once.
  engine.destroy(c.object());
  frames(5, kQuarter);
  EXPECT_EQ(calls, 1);
}

}  // namespace
