// A store opened on a full disk: the reason says the disk is full, not just "disk I/O error",
// whether the store is new or was saved before; the file already there is left as it was.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/platform/prefs/io_points.h"
#include "tests/platform/prefs/raw_sqlite.h"
#include "tests/platform/prefs/temp_dir.h"

namespace engine {
namespace {

using prefs_test::TempDir;

/// Opens the store at `path` in a child whose every write fails as on a full disk; the
/// reason the open gave, or "opened" when it did open.
std::string openOnFullDisk(const std::string& path) {
  return prefs_test::inCountingChild([&] {
    prefs_test::setDiskFull(true);
    std::string whyNot;
    return SqlitePrefStore::open(path, &whyNot) ? std::string("opened") : whyNot;
  });
}

TEST(PrefsSqliteDiskFull, OpenSaysTheDiskIsFull) {
  TempDir dir;
  const std::string fresh = dir.file("fresh.sqlite");
  const std::string saved = dir.file("saved.sqlite");
  {
    auto store = SqlitePrefStore::open(saved);
    ASSERT_NE(store, nullptr);
    store->setInt("coins", 850);
  }
  const std::string savedBytes = prefs_test::readFile(saved);
  for (const std::string& path : {fresh, saved}) {
    SCOPED_TRACE(path);
    const std::string why = openOnFullDisk(path);
    EXPECT_NE(why.find("the disk is full"), std::string::npos) << why;
    EXPECT_EQ(why.find("disk I/O error"), std::string::npos) << why;
  }
  EXPECT_EQ(prefs_test::readFile(saved), savedBytes);
  EXPECT_FALSE(prefs_test::fileExists(saved + ".corrupt"));
  auto store = SqlitePrefStore::open(saved);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("coins"), 850) << "nothing lost once there is room again";
}

}  // namespace
}  // namespace engine
