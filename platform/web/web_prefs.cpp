// The browser build's store: the localStorage slot under the snapshot store.
#ifdef __EMSCRIPTEN__

#include "platform/web/web_prefs.h"

#include <memory>

#include "platform/web/browser_save_slot.h"
#include "platform/web/snapshot_pref_store.h"

namespace engine::web {
namespace {
std::unique_ptr<SnapshotPrefStore>& theStore() {
  static std::unique_ptr<SnapshotPrefStore> store;
  return store;
}

void lockSettled() {
  if (theStore()) theStore()->lockSettled();
}
}  // namespace

PrefStore& openWebPrefs(std::string& message) {
  message.clear();
  if (theStore()) return *theStore();
  static BrowserSaveSlot slot(SnapshotPrefStore::kSaveName.data(), &lockSettled);
  theStore() = SnapshotPrefStore::open(slot, message);
  // A browser without the lock answers at once; one with it answers later.
  if (slot.lock() != SaveLock::Pending) theStore()->lockSettled();
  return *theStore();
}

}  // namespace engine::web

#endif  // __EMSCRIPTEN__
