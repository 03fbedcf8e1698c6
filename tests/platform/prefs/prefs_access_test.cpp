// The game's store accessor and where the game keeps its store file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace engine {
namespace {

TEST(PrefsAccess, InstalledStoreServesTheGameAndNullRestoresTheBuiltIn) {
  Engine game;
  // This reference is kept across the swap below, so comparing addresses later shows that the same
  // built-in object comes back and not a new one.
  PrefStore& builtIn = prefs(game);
  builtIn.setInt("PrefsAccessProbe", 1);

  MemoryPrefStore installed;
  // `installed` is declared after `game` and so is destroyed first; the reset to null further down
  // stops the engine using it before that happens.
  setPrefs(game, &installed);
  EXPECT_EQ(&prefs(game), &installed);
  EXPECT_FALSE(prefs(game).hasKey("PrefsAccessProbe"));
  prefs(game).setInt("coins", 750);
  EXPECT_EQ(installed.getInt("coins"), 750);

  setPrefs(game, nullptr);
  EXPECT_EQ(&prefs(game), &builtIn);
  EXPECT_EQ(prefs(game).getInt("PrefsAccessProbe"), 1) << "the built-in store keeps its values";
  EXPECT_FALSE(prefs(game).hasKey("coins"));
}

TEST(PrefsAccess, EachEngineHasItsOwnFreshStore) {
  Engine first;
  prefs(first).setInt("coins", 5);
  // Created while `first` still lives and holds a value, so a store shared between engines would
  // show the key here.
  Engine second;
  EXPECT_FALSE(prefs(second).hasKey("coins"));
  EXPECT_NE(&prefs(first), &prefs(second));
}

TEST(PrefsAccess, MemoryStoreClearForgetsEverything) {
  MemoryPrefStore store;
  store.setInt("coins", 5);
  store.setString("level0", "unlocked");
  store.clear();
  EXPECT_FALSE(store.hasKey("coins"));
  EXPECT_FALSE(store.hasKey("level0"));
  // The fallback 9 differs from the stored 5 and from zero, so getting 9 proves that the default
  // was used.
  EXPECT_EQ(store.getInt("coins", 9), 9);
}

/// Sets or unsets an environment variable for one scope, then puts it back.
class ScopedEnv {
 public:
  // Only the pointer to `name` is kept, so the string must outlive this object; the callers pass
  // literals.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the change, since setting or unsetting the variable may
    // invalidate what getenv returned.
    if (const char* old = ::getenv(name)) old_ = old;
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsAccess, DefaultPathFollowsXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
  };
  // An empty or relative XDG_DATA_HOME counts as not set and gives way to HOME; with neither, the
  // path is empty.
  const std::vector<Case> cases = {
      {"/data", "/home/ann", "/data/skyhaul/prefs.sqlite"},
      {std::nullopt, "/home/ann", "/home/ann/.local/share/skyhaul/prefs.sqlite"},
      {"", "/home/ann", "/home/ann/.local/share/skyhaul/prefs.sqlite"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/skyhaul/prefs.sqlite"},
      {std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Both objects end with each pass, so every case starts from the original environment.
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(defaultPrefsPath(), c.expected);
  }
}

}  // namespace
}  // namespace engine
