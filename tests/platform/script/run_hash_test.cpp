// The run hash: equal state gives an equal hash, and a change to any one part of what it
// covers (a log line, a saved value, an object) gives another.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/script/run_hash.h"

namespace {

using engine::LogKind;
using engine::LogLine;

/// A small world: a log, a store and two objects, one under the other.
struct World {
  // The cases below edit the second line through log[1], so the list must keep at least two.
  std::vector<LogLine> log = {{LogKind::Info, "Scene 1 active"}, {LogKind::Warning, "low fuel"}};
  engine::MemoryPrefStore store;
  engine::Engine engine;
  // Plain pointers to objects made in this world's engine, kept so that a case can change one;
  // they are of no use once the world is gone.
  engine::Object* truck = nullptr;
  engine::Object* wheel = nullptr;

  World() {
    store.setInt("coins", 750);
    store.setFloat("Volume", 0.5f);
    store.setString("level3", "unlocked");
    truck = &engine.createObject("Truck");
    truck->transform().setLocalPosition({1, 2, 3});
    wheel = &engine.createObject("Wheel", truck);
    wheel->transform().setLocalPosition({0.5f, 0, 0});
  }
  // Computed afresh from the three parts at each call, so a hash taken after a change shows that
  // change.
  std::uint64_t hash() const { return engine::script::runHash(log, store, engine); }
};

TEST(RunHash, EqualWorldsHashEqual) {
  // Two worlds built separately hold their objects at different addresses, so equal hashes also
  // show that no address gets into the hash.
  World a, b;
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(engine::script::hashText(a.hash()).size(), 16u);
  // Sixteen hex digits cover 64 bits; 0x1234 needs four, so twelve zeros go in front and the text
  // keeps its width.
  EXPECT_EQ(engine::script::hashText(0x1234), "0000000000001234");
}

TEST(RunHash, AChangeToAnyPartChangesTheHash) {
  const float x = std::nextafter(1.0f, 2.0f);  // the smallest step a pose can take
  struct Case {
    const char* what;
    // A std::function, not a plain function pointer, because the position case captures x.
    std::function<void(World&)> change;
  };
  // Several cases keep most of the data equal on purpose. The split case leaves the joined text
  // "Scene 1 activelow fuel" and both kinds as they were, so just the boundary between lines
  // moves. The type case saves 750 again, as a float in place of an int. The added log line has no
  // text and the added key holds 0, so neither may vanish from the hash.
  const Case cases[] = {
      {"a log line's text", [](World& w) { w.log[1].text = "low fuel!"; }},
      {"a log line's kind", [](World& w) { w.log[1].kind = LogKind::Error; }},
      {"one more log line",
       [](World& w) {
         w.log.push_back({LogKind::Info, ""});
       }},
      {"log lines split differently",
       [](World& w) {
         w.log = {{LogKind::Info, "Scene 1 activelow"}, {LogKind::Warning, " fuel"}};
       }},
      {"a saved int", [](World& w) { w.store.setInt("coins", 751); }},
      {"a saved value's type", [](World& w) { w.store.setFloat("coins", 750.0f); }},
      {"a saved float's last bit",
       [](World& w) { w.store.setFloat("Volume", std::nextafter(0.5f, 1.0f)); }},
      {"a saved text", [](World& w) { w.store.setString("level3", "locked"); }},
      {"one more saved key", [](World& w) { w.store.setInt("Truck1", 0); }},
      {"a position by one step",
       [x](World& w) {
         w.truck->transform().setLocalPosition({x, 2, 3});
       }},
      {"a rotation",
       [](World& w) {
         w.truck->transform().setLocalEulerAngles({0, 90, 0});
       }},
      {"a scale",
       [](World& w) {
         w.wheel->transform().setLocalScale({1, 1, 2});
       }},
      {"an own active flag", [](World& w) { w.wheel->setActive(false); }},
      {"a name", [](World& w) { w.wheel->setName("Tyre"); }},
      {"one more object", [](World& w) { w.engine.createObject("Crate"); }},
  };
  const std::uint64_t before = World().hash();
  for (const Case& c : cases) {
    // A new world for each case keeps changes from piling up; otherwise one change that the hash
    // missed would be hidden by an earlier one.
    World w;
    c.change(w);
    EXPECT_NE(w.hash(), before) << c.what;
  }
}

}  // namespace
