// Listed component types: each<T>() walks the running components of T in the order findAll<T>
// gives, and stays safe when components start, stop or are destroyed during the walk.

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/core/core_fixture.h"

namespace {

using engine::Object;
using testing::ElementsAreArray;

// Holds each<Tagged>() to the order and contents of findAll<Tagged>() while components stop, start
// and die. The fixture makes one labelled component per object, and its two helpers turn the walk
// and the search into label lists that can be compared with one expected list. The first tests
// check the lists between changes and from inside onEnable. The middle test makes its changes from
// the loop body. The last two look at how many slots the list keeps once components have stopped,
// after a walk cut short and with no walk at all.
class Tagged : public engine::Component, public engine::Listed<Tagged> {
 public:
  explicit Tagged(std::string l) : label(std::move(l)) {}
  // Runs at each enabling, so a hook set after construction only fires at the next one. The empty
  // check covers the first enabling, when no hook can have been set yet.
  void onEnable() override {
    if (whenEnabled) whenEnabled(*this);
  }
  std::string label;
  std::function<void(Tagged&)> whenEnabled;
};
class TaggedChild : public Tagged {
 public:
  using Tagged::Tagged;
};
class Plain : public engine::Component {};

class ListedComponents : public core_test::CoreTest {
 protected:
  // The object's name gets the "o_" prefix, and the label goes to the component alone. The engine
  // owns both, so the reference is good only until one of them is destroyed.
  Tagged& tagged(const std::string& label, Object* parent = nullptr) {
    return make("o_" + label, parent).add<Tagged>(label);
  }
  std::vector<std::string> walked() const {
    std::vector<std::string> out;
    for (const Tagged& t : engine.each<Tagged>()) out.push_back(t.label);
    return out;
  }
  std::vector<std::string> found() const {
    std::vector<std::string> out;
    for (const Tagged* t : engine.findAll<Tagged>()) out.push_back(t->label);
    return out;
  }
};

TEST_F(ListedComponents, WalkGivesWhatFindAllGivesThroughTheLifecycle) {
  Tagged& a = tagged("a");
  Tagged& b = tagged("b");
  Tagged& c = tagged("c");
  Tagged& d = tagged("d");
  Object& e = make("o_e");
  e.add<Plain>();
  e.add<Tagged>("e");
  TaggedChild* c1 = nullptr;

  // The steps build on each other: each acts on the state the ones before it left, so moving or
  // removing one changes the expected lists after it.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  const std::vector<Step> steps = {
      {"as made", [] {}, {"a", "b", "c", "d", "e"}},
      {"b disabled", [&] { b.setEnabled(false); }, {"a", "c", "d", "e"}},
      {"c's object hidden", [&] { c.object().setActive(false); }, {"a", "d", "e"}},
      {"b enabled again, back in its place", [&] { b.setEnabled(true); }, {"a", "b", "d", "e"}},
      {"a second component on a comes after a, before b",
       [&] { a.object().add<Tagged>("a2"); },
       {"a", "a2", "b", "d", "e"}},
      {"c's object shown", [&] { c.object().setActive(true); }, {"a", "a2", "b", "c", "d", "e"}},
      {"d's object marked for destruction",
       [&] { engine.destroy(d.object()); },
       {"a", "a2", "b", "c", "e"}},
      {"b marked for destruction still runs this frame",
       [&] { engine.destroy(b); },
       {"a", "a2", "b", "c", "e"}},
      {"at the frame's end b and d are gone", [&] { frames(1); }, {"a", "a2", "c", "e"}},
      {"a subclass under c joins by its object's creation",
       [&] { c1 = &make("o_c1", &c.object()).add<TaggedChild>("c1"); },
       {"a", "a2", "c", "e", "c1"}},
      {"all disabled and enabled in reverse keep the order",
       [&] {
         // The copy in a vector keeps this loop independent of the list it changes. Enabling runs
         // from c1 back to a, yet a is still expected first, so the order follows creation and not
         // the latest start.
         std::vector<Tagged*> all = engine.findAll<Tagged>();
         for (Tagged* t : all) t->setEnabled(false);
         for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->setEnabled(true);
       },
       {"a", "a2", "c", "e", "c1"}},
      {"hiding c hides the subclass below it",
       [&] { c.object().setActive(false); },
       {"a", "a2", "e"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_THAT(walked(), ElementsAreArray(step.expected));
    EXPECT_THAT(found(), ElementsAreArray(step.expected));
    Tagged* first = engine.each<Tagged>().first();
    // The component a runs through all the steps, so null here is a real failure. The walk's
    // first() must also be the very component findFirst gives, not just one with the same label.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, engine.findFirst<Tagged>());
  }
  ASSERT_NE(c1, nullptr);
  // The last step hid c and with it c1, so c must be shown again before c1 can be found. Asking
  // for the subclass leaves out the plain Tagged components.
  c.object().setActive(true);
  std::vector<std::string> children;
  for (const TaggedChild* t : engine.findAll<TaggedChild>()) children.push_back(t->label);
  EXPECT_THAT(children, ElementsAreArray({"c1"}));
}

TEST_F(ListedComponents, AComponentSeesItselfWhileItIsBeingEnabled) {
  Tagged& t = tagged("t");
  std::vector<std::string> seen;
  // The component already runs when the hook is set, so it takes a stop and a start to reach
  // onEnable again. The walk inside the hook must already list t.
  t.whenEnabled = [&](Tagged&) { seen = walked(); };
  t.setEnabled(false);
  t.setEnabled(true);
  EXPECT_THAT(seen, ElementsAreArray({"t"}));
  EXPECT_THAT(found(), ElementsAreArray({"t"}));
}

TEST_F(ListedComponents, ChangesDuringAWalkFollowTheWalkRule) {
  struct Case {
    const char* what;
    // Labels to stop before the walk begins, so that a case can start them while it is under way.
    std::vector<std::string> disabledBefore;
    std::string at;  // the label whose visit makes the change
    // Gets t0 to t4 by index, so t[3] is the component labelled t3 whether or not it is running.
    std::function<void(std::vector<Tagged*>&)> change;
    // What the changed walk itself visits. nextWalk is what a fresh walk gives afterwards; the two
    // differ where a start has to wait or a visited component was stopped.
    std::vector<std::string> visited;
    std::vector<std::string> nextWalk;
  };
  const std::vector<Case> cases = {
      {"a later one stopped is skipped",
       {},
       "t1",
       [](std::vector<Tagged*>& t) { t[3]->setEnabled(false); },
       {"t0", "t1", "t2", "t4"},
       {"t0", "t1", "t2", "t4"}},
      {"stopping the current one and an earlier one goes on with the next",
       {},
       "t2",
       [](std::vector<Tagged*>& t) {
         // t0 is already behind the walk and t2 is the one being visited. Both stay in visited
         // because the label is noted before the change, and the walk must still reach t3 next.
         t[0]->setEnabled(false);
         t[2]->setEnabled(false);
       },
       {"t0", "t1", "t2", "t3", "t4"},
       {"t1", "t3", "t4"}},
      {"one started during the walk waits for the next walk",
       {},
       "t1",
       [this](std::vector<Tagged*>&) { tagged("n"); },
       {"t0", "t1", "t2", "t3", "t4"},
       {"t0", "t1", "t2", "t3", "t4", "n"}},
      {"starts in the middle move entries without a repeat or a skip",
       {"t1"},
       "t2",
       [](std::vector<Tagged*>& t) {
         // Both new entries belong before t2, which moves from second place to fourth in t0, t0b,
         // t1, t2, t3, t4. A walk that only counted positions would come upon t2 again.
         t[1]->setEnabled(true);
         t[0]->object().add<Tagged>("t0b");
       },
       {"t0", "t2", "t3", "t4"},
       {"t0", "t0b", "t1", "t2", "t3", "t4"}},
      {"a later one stopped and started again waits for the next walk",
       {},
       "t1",
       [](std::vector<Tagged*>& t) {
         // t3 is running again before its turn would come, but the restart counts as a start
         // during the walk, so it is passed over this time.
         t[3]->setEnabled(false);
         t[3]->setEnabled(true);
       },
       {"t0", "t1", "t2", "t4"},
       {"t0", "t1", "t2", "t3", "t4"}},
      {"an object marked for destruction is skipped at once",
       {},
       "t1",
       [this](std::vector<Tagged*>& t) { engine.destroy(t[2]->object()); },
       {"t0", "t1", "t3", "t4"},
       {"t0", "t1", "t3", "t4"}},
      {"a later object hidden is skipped",
       {},
       "t0",
       [](std::vector<Tagged*>& t) { t[4]->object().setActive(false); },
       {"t0", "t1", "t2", "t3"},
       {"t0", "t1", "t2", "t3"}},
      {"a walk begun inside a walk sees what started before it",
       {},
       "t1",
       [this](std::vector<Tagged*>&) {
         // The inner walk begins after n started and includes it, while the outer one began
         // earlier and must leave it out. Each walk therefore needs a starting point of its own.
         tagged("n");
         EXPECT_THAT(walked(), ElementsAreArray({"t0", "t1", "t2", "t3", "t4", "n"}));
       },
       {"t0", "t1", "t2", "t3", "t4"},
       {"t0", "t1", "t2", "t3", "t4", "n"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Five listed components t0..t4 on objects of their own; the engine is emptied after.
    std::vector<Tagged*> t;
    for (int i = 0; i < 5; ++i) t.push_back(&tagged("t" + std::to_string(i)));
    for (Tagged* x : t)
      for (const std::string& off : k.disabledBefore)
        if (x->label == off) x->setEnabled(false);
    std::vector<std::string> visited;
    // The visit is noted before the change is made, so the component that sets off the change is
    // always in the visited list, even if it stops itself.
    for (Tagged& x : engine.each<Tagged>()) {
      visited.push_back(x.label);
      ASSERT_TRUE(x.running());
      if (x.label == k.at) k.change(t);
    }
    EXPECT_THAT(visited, ElementsAreArray(k.visited));
    EXPECT_THAT(walked(), ElementsAreArray(k.nextWalk));
    EXPECT_THAT(found(), ElementsAreArray(k.nextWalk));
    // Objects marked by a case are removed at the frame's end. The walk and the search must still
    // agree after that removal.
    frames(1);
    EXPECT_THAT(walked(), ElementsAreArray(found()));
    // Clear the engine for the next case.
    engine.forEachObject([&](const Object& o) {
      // Only roots are marked, since children go with their parent. The callback is given const
      // objects while destroy needs one it can change, hence the cast.
      if (!o.parent()) engine.destroy(const_cast<Object&>(o));
    });
    // destroy only marks, so a frame must end before the objects are gone and the next case can
    // begin with an empty engine.
    frames(1);
    ASSERT_TRUE(walked().empty());
  }
}

TEST_F(ListedComponents, AWalkLeftByAnErrorLetsLaterWalksCloseHoles) {
  std::vector<Tagged*> t;
  for (int i = 0; i < 5; ++i) t.push_back(&tagged("t" + std::to_string(i)));
  try {
    // The exception leaves the loop at the second of five entries, so the walk ends by stack
    // unwinding and not by reaching its end.
    for (Tagged& x : engine.each<Tagged>())
      if (x.label == "t1") throw std::runtime_error("out of the loop");
  } catch (const std::runtime_error&) {}
  t[1]->setEnabled(false);
  t[3]->setEnabled(false);
  EXPECT_THAT(walked(), ElementsAreArray({"t0", "t2", "t4"}));
  // Had the walk that threw still counted as under way, the holes would stay.
  EXPECT_EQ(engine.listedSlots<Tagged>(), 3u);
}

TEST_F(ListedComponents, AListNobodyWalksDoesNotKeepTheHolesOfStoppedComponents) {
  std::vector<Tagged*> t;
  for (int i = 0; i < 200; ++i) t.push_back(&tagged("t" + std::to_string(i)));
  for (int i = 0; i < 199; ++i) t[static_cast<size_t>(i)]->setEnabled(false);
  // No walk has taken place yet, so the holes must be closed as components stop. With one of 200
  // still running, a few spare slots are allowed, but not a number that grows with the stops.
  EXPECT_LE(engine.listedSlots<Tagged>(), 4u);
  EXPECT_THAT(walked(), ElementsAreArray({"t199"}));
  // With the last one stopped nothing runs, and first() must give null and not a stopped
  // component.
  t[199]->setEnabled(false);
  EXPECT_EQ(engine.each<Tagged>().first(), nullptr);
}

}  // namespace
