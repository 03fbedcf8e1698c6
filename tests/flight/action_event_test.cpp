// Events of parameterless handlers bound to components.

#include "flight/action_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flight/flight_fixture.h"

namespace {

// Handlers take no parameters, so they reach the log through this pointer. It is null outside a
// test, and a handler called then would dereference null.
std::vector<std::string>* calls = nullptr;

class Listener : public engine::Component {
 public:
  std::string name;
  flight::ActionEvent* event = nullptr;
  void a() { calls->push_back(name + ".a"); }
  void b() { calls->push_back(name + ".b"); }
  // Removes b of the same listener while the event may be in the middle of a raise; `event` must
  // be set before this is called.
  void dropB() {
    calls->push_back(name + ".dropB");
    event->unsubscribe(flight::Action::bind<&Listener::b>(*this));
  }
};

class ActionEventTest : public flight_testing::FlightTest {
 protected:
  ActionEventTest() { calls = &log; }
  ~ActionEventTest() override { calls = nullptr; }
  // Each listener gets an object of its own, so destroying that object takes away just one target.
  Listener& listener(const std::string& name) {
    auto& l = game->createObject(name).add<Listener>();
    l.name = name;
    l.event = &event;
    return l;
  }
  std::vector<std::string> log;
  flight::ActionEvent event;
};

// y is subscribed before x although x was created first, so the order can only come from the
// subscriptions.
TEST_F(ActionEventTest, RaisesInSubscriptionOrderAndUnsubscribesByTargetAndOperation) {
  Listener& x = listener("x");
  Listener& y = listener("y");
  event.subscribe(flight::Action::bind<&Listener::a>(y));
  event.subscribe(flight::Action::bind<&Listener::a>(x));
  event.subscribe(flight::Action::bind<&Listener::b>(x));
  event.raise();
  EXPECT_EQ(log, (std::vector<std::string>{"y.a", "x.a", "x.b"}));

  // A handler made afresh for the same target and operation removes the subscribed one;
  // one for another operation or another target, or one never subscribed, removes nothing.
  event.unsubscribe(flight::Action::bind<&Listener::a>(x));
  // y has only a and x has b, so this handler matches one subscription by target and another by
  // operation, but none by both.
  event.unsubscribe(flight::Action::bind<&Listener::b>(y));
  event.unsubscribe(flight::Action::bind<&Listener::dropB>(x));
  log.clear();
  event.raise();
  EXPECT_EQ(log, (std::vector<std::string>{"y.a", "x.b"}));
  EXPECT_EQ(event.handlerCount(), 2u);
}

TEST_F(ActionEventTest, EmptyEventRaisesNothingAndDestroyedTargetsAreDropped) {
  EXPECT_FALSE(event.hasHandlers());
  event.raise();
  Listener& x = listener("x");
  event.subscribe(flight::Action::bind<&Listener::a>(x));
  EXPECT_TRUE(event.hasHandlers());
  game->destroy(x.object());
  // Destruction takes effect by the end of the frame; after it the handler is gone without an
  // unsubscribe.
  frames(1);
  EXPECT_FALSE(event.hasHandlers());
  event.raise();
  EXPECT_TRUE(log.empty());
}

// dropB is subscribed first, so b is still waiting its turn when it is removed; a raise that
// worked from a plain copy of the list would still call it.
TEST_F(ActionEventTest, HandlerRemovedDuringARaiseIsNotCalledInIt) {
  Listener& x = listener("x");
  event.subscribe(flight::Action::bind<&Listener::dropB>(x));
  event.subscribe(flight::Action::bind<&Listener::b>(x));
  event.raise();
  EXPECT_EQ(log, (std::vector<std::string>{"x.dropB"}));
}

}  // namespace
