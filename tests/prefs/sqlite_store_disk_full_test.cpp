// A store opened on a full disk: the reason says the disk is full, not just "disk I/O error",
// whether the store is new or was saved before; the file already there is left as it was.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/prefs/io_points.h"
#include "tests/prefs/raw_sqlite.h"
#include "tests/prefs/temp_dir.h"

namespace engine {
namespace {

using prefs_test::TempDir;

/// Opens the store at `path` in a child whose every write fails as on a full disk; the
/// reason the open gave, or "opened" when it did open.
std::string openOnFullDisk(const std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    log::setEcho(false);
    prefs_test::installIoPointCounter();
    prefs_test::setDiskFull(true);
    std::string whyNot;
    const std::string answer = SqlitePrefStore::open(path, &whyNot) ? "opened" : whyNot;
    const ssize_t written = ::write(fds[1], answer.data(), answer.size());
    ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string answer;
  char buffer[512];
  ssize_t n = 0;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return answer;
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
