#include "platform/web/web_prefs.h"

#include "platform/prefs/memory_pref_store.h"

namespace engine::web {

PrefStore& openWebPrefs(std::string& message) {
  static MemoryPrefStore store;
  message = "Progress is kept in this page only: it is lost when the page is closed";
  return store;
}

}  // namespace engine::web
