/*
 * Gives each engine its preference store, with one in memory answering while none is installed.
 */
#include "platform/prefs/pref_store.h"

#include "platform/core/engine.h"
#include "platform/prefs/memory_pref_store.h"

namespace engine {
namespace {
struct PrefsState : EngineService {
  PrefStore* installed = nullptr;
  MemoryPrefStore builtIn;
};
}  // namespace

PrefStore& prefs(Engine& engine) {
  PrefsState& s = engine.use<PrefsState>();
  return s.installed ? *s.installed : s.builtIn;
}

// Only the pointer is kept, so the store must outlive its use here; null brings back the built-in
// one.
void setPrefs(Engine& engine, PrefStore* store) { engine.use<PrefsState>().installed = store; }

}  // namespace engine
