#include "platform/prefs/pref_store.h"

#include "platform/prefs/memory_pref_store.h"

namespace engine {
namespace {
PrefStore*& installed() {
  static PrefStore* store = nullptr;
  return store;
}
PrefStore& builtIn() {
  static MemoryPrefStore store;
  return store;
}
}  // namespace

PrefStore& prefs() {
  PrefStore* store = installed();
  return store ? *store : builtIn();
}

void setPrefs(PrefStore* store) { installed() = store; }

}  // namespace engine
