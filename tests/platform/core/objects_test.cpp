// Objects: names, tags, active flags, the hierarchy, finding, destruction and weak references.

#include <gmock/gmock.h>

#include "tests/platform/core/core_fixture.h"

namespace {

using core_test::Probe;
using engine::Object;
using engine::Ref;
using testing::ElementsAre;

// Pins down how objects are named, tagged, switched on and off, arranged in a tree, found and
// destroyed, and how weak references to them behave. Most tests build a small tree, make one
// change and read it back through the engine's searches, the recorded trace of Probe callbacks or
// a Ref. Destruction has two stages that many tests rely on: destroy marks the target, which
// searches then pass over, and the end of the next frame removes it and empties the references.
// That is why a call to frames stands between destroying something and checking that it is gone.
class CoreObjects : public core_test::CoreTest {};

class Marker : public engine::Component {};
// Lets the tests look up one component both by its own type and by its base.
class DerivedMarker : public Marker {};

TEST_F(CoreObjects, NameAndTagAreIndexedForFinding) {
  Object& o = make("Truck");
  EXPECT_EQ(o.name(), "Truck");
  EXPECT_EQ(o.tag(), "Untagged");
  EXPECT_TRUE(o.compareTag("Untagged"));

  o.setTag("Player");
  EXPECT_TRUE(o.compareTag("Player"));
  EXPECT_EQ(engine.findWithTag("Player"), &o);
  // The only object has moved to another tag, so the default tag must no longer lead to it.
  EXPECT_EQ(engine.findWithTag("Untagged"), nullptr);

  o.setName("Plane");
  EXPECT_EQ(engine.find("Plane"), &o);
  // The old name must stop matching as soon as the object is renamed.
  EXPECT_EQ(engine.find("Truck"), nullptr);
}

TEST_F(CoreObjects, OwnActiveFlagAndActiveInHierarchyDiffer) {
  Object& root = make("root");
  Object& mid = make("mid", &root);
  Object& leaf = make("leaf", &mid);

  // Only mid's own flag changes. leaf keeps its flag but is inactive through its parent.
  mid.setActive(false);
  EXPECT_TRUE(root.activeInHierarchy());
  EXPECT_FALSE(mid.activeSelf());
  EXPECT_FALSE(mid.activeInHierarchy());
  EXPECT_TRUE(leaf.activeSelf());
  EXPECT_FALSE(leaf.activeInHierarchy());

  // A child made under an inactive parent starts inactive in the hierarchy.
  Object& late = make("late", &leaf);
  EXPECT_TRUE(late.activeSelf());
  EXPECT_FALSE(late.activeInHierarchy());

  // Both leaf and mid are off for a moment. Switching mid on must not revive leaf, whose own flag
  // is off, nor late below it.
  leaf.setActive(false);
  mid.setActive(true);
  EXPECT_TRUE(mid.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());  // its own flag still holds it back
  EXPECT_FALSE(late.activeInHierarchy());

  // With leaf's flag back on, the whole chain above late is on, so late becomes active without
  // being touched itself.
  leaf.setActive(true);
  EXPECT_TRUE(late.activeInHierarchy());
}

TEST_F(CoreObjects, ChildrenKeepTheirOrderAndAreReachableByIndex) {
  Object& root = make("root");
  Object& a = make("a", &root);
  Object& b = make("b", &root);
  Object& c = make("c", &root);
  EXPECT_THAT(root.children(), ElementsAre(&a, &b, &c));
  EXPECT_EQ(root.childCount(), 3u);
  EXPECT_EQ(root.child(0), &a);
  EXPECT_EQ(root.child(2), &c);
  // An index past the last child gives null, so callers can probe without checking childCount
  // first.
  EXPECT_EQ(root.child(3), nullptr);
  EXPECT_EQ(root.findChild("b"), &b);
  EXPECT_EQ(b.parent(), &root);
  EXPECT_EQ(c.path(), "root/c");

  Object& other = make("other");
  // Moving takes a out of the old parent's list and closes the gap there, so b and c keep their
  // order.
  a.setParent(&other);
  EXPECT_THAT(root.children(), ElementsAre(&b, &c));
  EXPECT_THAT(other.children(), ElementsAre(&a));
  b.setParent(&other);
  EXPECT_THAT(other.children(), ElementsAre(&a, &b));  // appended at the end
  EXPECT_EQ(b.path(), "other/b");

  // A null parent makes b a root again and removes it from other's children.
  b.setParent(nullptr);
  EXPECT_EQ(b.parent(), nullptr);
  EXPECT_THAT(other.children(), ElementsAre(&a));
}

TEST_F(CoreObjects, ParentInsideOwnSubtreeIsRefused) {
  Object& root = make("root");
  Object& child = make("child", &root);
  // Accepting this would make the two objects each other's ancestor, and a path or a teardown
  // would go round without end. The call leaves the tree as it was.
  root.setParent(&child);
  EXPECT_EQ(root.parent(), nullptr);
  // An object counts as part of its own subtree, so it cannot be its own parent either.
  root.setParent(&root);
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_THAT(child.children(), testing::IsEmpty());
}

TEST_F(CoreObjects, MovingUnderAnInactiveParentStopsItsComponents) {
  Object& hidden = make("hidden");
  hidden.setActive(false);
  Object& o = make("o");
  auto& probe = o.add<Probe>(trace, "o");
  // The probe is already running here, so the move itself must stop it, with exactly one
  // onDisable.
  o.setParent(&hidden);
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_FALSE(probe.running());
  EXPECT_EQ(trace.count("o.disable"), 1u);
}

TEST_F(CoreObjects, FindByTagReturnsOnlyActiveObjects) {
  Object& first = make("first");
  Object& second = make("second");
  Object& third = make("third");
  for (Object* o : {&first, &second, &third}) o->setTag("Enemy");

  first.setActive(false);
  // first was tagged earliest but is inactive, so the search goes on to the next active object.
  EXPECT_EQ(engine.findWithTag("Enemy"), &second);
  EXPECT_THAT(engine.findAllWithTag("Enemy"), ElementsAre(&second, &third));

  Object& holder = make("holder");
  third.setParent(&holder);
  // third keeps its own flag, so the search must look at the state in the hierarchy and not only
  // at the object's flag.
  holder.setActive(false);  // inactive through its parent only
  EXPECT_THAT(engine.findAllWithTag("Enemy"), ElementsAre(&second));

  second.setActive(false);
  EXPECT_EQ(engine.findWithTag("Enemy"), nullptr);
  EXPECT_THAT(engine.findAllWithTag("Enemy"), testing::IsEmpty());
  EXPECT_EQ(engine.findWithTag("NoSuchTag"), nullptr);
}

TEST_F(CoreObjects, DestroyingSomeOfATagOrNameKeepsTheOthersFindableInOrder) {
  std::vector<Object*> enemies;
  for (int i = 0; i < 6; ++i) {
    enemies.push_back(&make("Enemy"));
    enemies.back()->setTag("Enemy");
  }
  // Leaving and rejoining puts object 0 at the end of the tag's list: 1, 2, 3, 4, 5, 0. Taking out
  // 1 and 3 then leaves 2, 4, 5, 0, the order expected below.
  enemies[0]->setTag("Boss");   // retagging an older object, not the newest
  enemies[0]->setTag("Enemy");  // back in, now last in the list
  engine.destroy(*enemies[1]);
  engine.destroy(*enemies[3]);
  frames(1);
  EXPECT_THAT(engine.findAllWithTag("Enemy"),
              ElementsAre(enemies[2], enemies[4], enemies[5], enemies[0]));
  // The name list never changed for object 0, so it is still first there although it is last by
  // tag.
  EXPECT_EQ(engine.find("Enemy"), enemies[0]) << "names were not touched by the retagging";
  // Emptying the tag and the name completely checks that no entry is left pointing at a destroyed
  // object.
  for (Object* o : {enemies[2], enemies[4], enemies[5], enemies[0]}) engine.destroy(*o);
  frames(1);
  EXPECT_EQ(engine.findWithTag("Enemy"), nullptr);
  EXPECT_EQ(engine.find("Enemy"), nullptr);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(CoreObjects, FindByNameReturnsOnlyActiveObjects) {
  Object& a = make("Panel");
  Object& b = make("Panel");
  a.setActive(false);
  EXPECT_EQ(engine.find("Panel"), &b);
  b.setActive(false);
  EXPECT_EQ(engine.find("Panel"), nullptr);
  // With both inactive, this search gives the one made first.
  EXPECT_EQ(engine.findIncludingInactive("Panel"), &a);
  EXPECT_EQ(engine.find("Nothing"), nullptr);
}

TEST_F(CoreObjects, FindAllReturnsRunningComponentsInCreationOrder) {
  auto& m1 = make("one").add<Marker>();
  auto& disabled = make("two").add<Marker>();
  Object& hidden = make("three");
  hidden.add<Marker>();
  auto& derived = make("four").add<DerivedMarker>();
  make("five").add<Probe>(trace, "p");

  disabled.setEnabled(false);
  hidden.setActive(false);
  // Left out are the disabled component, the one on a hidden object and the Probe, which is no
  // Marker. The derived one counts as a Marker; the cast only gives the matcher a single pointer
  // type.
  EXPECT_THAT(engine.findAll<Marker>(), ElementsAre(&m1, static_cast<Marker*>(&derived)));
  EXPECT_THAT(engine.findAll<DerivedMarker>(), ElementsAre(&derived));
  EXPECT_EQ(engine.findFirst<Marker>(), &m1);

  disabled.setEnabled(true);
  // The component returns to its place by creation, between m1 and derived, not to the end.
  EXPECT_THAT(engine.findAll<Marker>(), ElementsAre(&m1, &disabled, &derived));
}

// Destroys its target during onFrame and notes what the target looks like afterwards in the
// same frame.
class Destroyer : public engine::Component {
 public:
  Ref<Object> target;
  // Both flags start with the opposite of the value the test expects, so the test fails if
  // onAfterFrame never runs.
  bool targetAliveAfterFrame = false;
  bool targetFoundAfterFrame = true;
  void onFrame() override {
    // The check makes later frames do nothing once the target is gone, since the reference is then
    // empty.
    if (target) engine().destroy(*target);
  }
  // Comes after onFrame in the same frame but before the frame's end, so the target is marked by
  // now but not yet removed.
  void onAfterFrame() override {
    targetAliveAfterFrame = static_cast<bool>(target);
    targetFoundAfterFrame = engine().find("victim") != nullptr;
  }
};

TEST_F(CoreObjects, DestroyTakesEffectAtTheEndOfTheFrame) {
  Object& victim = make("victim");
  Ref<Object> objectRef = &victim;
  Ref<Probe> componentRef = &victim.add<Probe>(trace, "victim");
  auto& destroyer = make("destroyer").add<Destroyer>();
  destroyer.target = &victim;
  // Counts the victim and the destroyer, so after the frame one fewer must remain.
  const size_t before = engine.objectCount();

  frames(1);
  EXPECT_TRUE(destroyer.targetAliveAfterFrame) << "a reference must hold until the frame ends";
  EXPECT_FALSE(destroyer.targetFoundAfterFrame) << "an object marked for destruction is not found";
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_EQ(engine.objectCount(), before - 1);
  EXPECT_EQ(trace.count("victim.destroy"), 1u);
}

TEST_F(CoreObjects, DestroyBetweenFramesWaitsForTheNextFrameEnd) {
  Object& o = make("o");
  Ref<Object> ref = &o;
  engine.destroy(o);
  engine.destroy(o);  // twice is harmless
  EXPECT_TRUE(ref);
  // The object may still be used through a plain reference here, because nothing is removed before
  // the frame ends.
  EXPECT_TRUE(o.destroyPending());
  frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(CoreObjects, DestroyingAParentDestroysItsChildren) {
  Object& root = make("root");
  // Three levels deep, so that destruction has to go down the whole tree and not just to the
  // direct children.
  Object& child = make("child", &root);
  Object& grandchild = make("grandchild", &child);
  Object& sibling = make("sibling");
  root.add<Probe>(trace, "root");
  child.add<Probe>(trace, "child");
  grandchild.add<Probe>(trace, "grandchild");
  Ref<Object> refs[] = {&root, &child, &grandchild};
  Ref<Object> siblingRef = &sibling;

  engine.destroy(root);
  frames(1);
  for (const auto& r : refs) EXPECT_FALSE(r);
  EXPECT_TRUE(siblingRef);
  // Only the sibling is left; it shares no parent with the destroyed tree.
  EXPECT_EQ(engine.objectCount(), 1u);
  for (const char* label : {"root", "child", "grandchild"}) {
    EXPECT_EQ(trace.count(std::string(label) + ".destroy"), 1u) << label;
    // Every component is disabled before any is destroyed.
    EXPECT_LT(trace.indexOf(std::string(label) + ".disable"), trace.indexOf("root.destroy"));
  }
}

TEST_F(CoreObjects, DestroyingAChildDetachesItFromItsParent) {
  Object& root = make("root");
  Object& a = make("a", &root);
  Object& b = make("b", &root);
  engine.destroy(a);
  frames(1);
  EXPECT_THAT(root.children(), ElementsAre(&b));
  // The list closes up, so index 0 now leads to b and not to an empty place.
  EXPECT_EQ(root.child(0), &b);
}

TEST_F(CoreObjects, DestroyingOneComponentKeepsTheObject) {
  Object& o = make("o");
  auto& marker = o.add<Marker>();
  o.add<Probe>(trace, "p");
  Ref<Marker> ref = &marker;
  engine.destroy(marker);
  // The search drops the component at once, while the weak reference holds until the frame ends.
  EXPECT_EQ(o.get<Marker>(), nullptr) << "a component marked for destruction is not found";
  EXPECT_TRUE(ref);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.components().size(), 1u);
  EXPECT_NE(o.get<Probe>(), nullptr);
  EXPECT_EQ(trace.count("p.destroy"), 0u);
}

// Cleans up a sibling and makes a child while its object is being torn down.
class Untidy : public engine::Component {
 public:
  // Both calls change the object while it is being torn down: one marks a component beside this
  // one, the other adds a child to a parent that is about to go.
  void onDestroy() override {
    if (auto* sibling = object().get<Marker>()) engine().destroy(*sibling);
    engine().createObject("late child", &object());
  }
};

TEST_F(CoreObjects, OnDestroyMayDestroySiblingsAndMakeChildren) {
  Object& o = make("o");
  o.add<Untidy>();
  Ref<Marker> sibling = &o.add<Marker>();
  engine.destroy(o);
  frames(1);
  EXPECT_FALSE(sibling);
  // The child made under a dying object goes with it instead of keeping a dangling parent.
  EXPECT_EQ(engine.findIncludingInactive("late child"), nullptr);
  EXPECT_EQ(engine.objectCount(), 0u);
  // A second frame shows that nothing made or marked during the teardown was left waiting to turn
  // up later.
  frames(1);
  EXPECT_EQ(engine.objectCount(), 0u);
}

// Takes another object down with it.
class TakesAlong : public engine::Component {
 public:
  Ref<Object> other;
  // Marks its target in the middle of a teardown, so the engine must take up new marks while it
  // works through the old ones.
  void onDestroy() override {
    if (other) engine().destroy(*other);
  }
};

TEST_F(CoreObjects, OnDestroyMayDestroyAnotherObject) {
  auto& first = make("first").add<TakesAlong>();
  auto& second = make("second").add<TakesAlong>();
  Object& third = make("third");
  third.add<Probe>(trace, "third");
  first.other = &second.object();
  second.other = &third;
  Ref<Object> thirdRef = &third;
  engine.destroy(first.object());
  // One frame must carry the whole chain: first marks second, whose onDestroy marks third.
  frames(1);
  EXPECT_EQ(engine.objectCount(), 0u);
  EXPECT_FALSE(thirdRef);
  EXPECT_EQ(trace.count("third.destroy"), 1u) << "destroyed in a chain, each gets its onDestroy";
}

TEST_F(CoreObjects, ObjectsKeptAcrossScenesSurviveALoad) {
  engine.registerScene(0, [](engine::Engine& e) { e.createObject("scene0 thing"); });
  engine.registerScene(1, [](engine::Engine& e) { e.createObject("scene1 thing"); });
  // Loading scene 0 first gives the later load something of its own to clear away, beside the
  // objects made by hand.
  engine.loadScene(0);
  Object& keeper = make("keeper");
  Object& keeperChild = make("keeper child", &keeper);
  keeperChild.add<Probe>(trace, "kept");
  engine.keepAcrossScenes(keeperChild);  // marks the whole tree from its root
  Object& plain = make("plain");
  plain.add<Probe>(trace, "plain");
  Ref<Object> keeperRef = &keeper, keeperChildRef = &keeperChild;
  Ref<Object> plainRef = &plain, sceneRef = engine.find("scene0 thing");
  // An empty reference here would make the later check that the scene's object is gone pass
  // without proving anything.
  ASSERT_TRUE(sceneRef);
  // Lets the kept probe go through its first callbacks before the load, so that any seen after it
  // would be a repeat.
  frames(1);

  // No frame runs between the load and the checks, so a load made between frames must take full
  // effect before it returns.
  engine.loadScene(1);
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(keeperChildRef);
  EXPECT_TRUE(keeper.survivesSceneChange());
  EXPECT_FALSE(plainRef);
  EXPECT_FALSE(sceneRef);
  EXPECT_NE(engine.find("scene1 thing"), nullptr);
  EXPECT_EQ(trace.count("plain.destroy"), 1u);
  EXPECT_EQ(trace.count("kept.destroy"), 0u);
  // A kept component is not stopped and started again around the load; it simply goes on.
  EXPECT_EQ(trace.count("kept.disable"), 0u);

  // Drops the callbacks from before the load, so the counts below cover the one frame after it.
  trace.clear();
  frames(1);
  EXPECT_EQ(trace.count("kept.frame"), 1u) << "a survivor keeps running";
  EXPECT_EQ(trace.count("kept.create"), 0u);
  EXPECT_EQ(trace.count("kept.start"), 0u);
}

// Weak references --------------------------------------------------------------------------

TEST_F(CoreObjects, RefsCopyMoveCompareAndReset) {
  Object& o = make("o");
  auto& derived = o.add<DerivedMarker>();
  Ref<DerivedMarker> a = &derived;
  Ref<Marker> base = a;  // converts to a base class
  Ref<DerivedMarker> copy = a;
  Ref<DerivedMarker> moved = std::move(copy);
  EXPECT_EQ(base.get(), &derived);
  EXPECT_TRUE(moved == a);
  EXPECT_TRUE(moved == &derived);
  EXPECT_FALSE(Ref<Marker>());
  EXPECT_FALSE(Ref<Marker>(nullptr));
  // Empties this reference alone; the others still lead to the component.
  a.reset();
  EXPECT_FALSE(a);
  EXPECT_TRUE(base);

  // The component must vanish from every reference left, the one typed as its base and the one
  // that was moved into.
  engine.destroy(derived);
  frames(1);
  EXPECT_FALSE(base);
  EXPECT_FALSE(moved);
  EXPECT_TRUE(base == Ref<Marker>());  // empty references compare equal
  // Using an empty reference throws, through the star and the arrow alike, whereas get() gives
  // null.
  EXPECT_THROW(*base, engine::MissingReference);
  EXPECT_THROW(base->enabled(), engine::MissingReference);
}

TEST_F(CoreObjects, RefsOutliveTheEngine) {
  // Declared outside the block so that it lives longer than the engine. Once the engine is gone,
  // the reference must be able to tell that it is empty without reading the object.
  Ref<Object> ref;
  {
    engine::Engine local;
    ref = &local.createObject("short lived");
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

}  // namespace
