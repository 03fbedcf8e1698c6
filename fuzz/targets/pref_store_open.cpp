// The preference store's open check on a file of any content: it opens (setting aside what
// is not a usable store) or says why not, and an opened store reads and keeps a write.

#include <cstdlib>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "platform/prefs/sqlite_pref_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::freshFolder() + "/prefs.sqlite";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string whyNot;
  std::unique_ptr<engine::SqlitePrefStore> store = engine::SqlitePrefStore::open(path, &whyNot);
  if (!store) {
    if (whyNot.empty()) abort();
    return 0;
  }
  (void)store->getInt("coins");
  (void)store->getString("level1");
  (void)store->value("CurrentLevel");
  store->setInt("coins", 5);
  if (store->getInt("coins") != 5) abort();
  return 0;
}
