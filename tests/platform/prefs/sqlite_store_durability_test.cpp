// A SQLite store killed at any moment keeps every write that had returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/platform/prefs/temp_dir.h"

namespace engine {
namespace {

using prefs_test::TempDir;

constexpr int kAcksBeforeKill = 300;
constexpr int kRounds = 3;
constexpr int kWriteCap = 1000000;  // a child never killed stops here, and the test fails

/// Key i holds a value of type i % 3 derived from i, so a stale or mixed-up row shows.
void writeKey(PrefStore& store, int i) {
  const std::string key = "k" + std::to_string(i);
  switch (i % 3) {
    case 0: store.setInt(key, i * 7 + 1); break;
    case 1: store.setFloat(key, static_cast<float>(i) + 0.5f); break;
    default: store.setString(key, "v" + std::to_string(i)); break;
  }
}

bool holdsKey(const PrefStore& store, int i) {
  const std::string key = "k" + std::to_string(i);
  switch (i % 3) {
    case 0: return store.getInt(key, -1) == i * 7 + 1;
    case 1: return store.getFloat(key, -1.0f) == static_cast<float>(i) + 0.5f;
    default: return store.getString(key) == "v" + std::to_string(i);
  }
}

/// In the child: writes keys from `first` on, reporting each index on `ackFd` once the write
/// has returned. Never returns.
[[noreturn]] void writeUntilKilled(const std::string& path, int first, int ackFd) {
  log::setEcho(false);
  auto store = SqlitePrefStore::open(path);
  if (!store) ::_exit(2);
  for (int i = first; i < first + kWriteCap; ++i) {
    writeKey(*store, i);
    if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
  }
  ::_exit(0);
}

/// Reads acknowledgements, kills the writer after `kAcksBeforeKill` of them, then drains
/// the pipe. Returns the last index acknowledged, or first - 1 if none.
int killMidBurst(pid_t child, int ackFd, int first) {
  int last = first - 1;
  int acks = 0;
  int index = 0;
  bool killed = false;
  while (::read(ackFd, &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
    last = index;
    if (++acks == kAcksBeforeKill && !killed) {
      ::kill(child, SIGKILL);
      killed = true;
    }
  }
  if (!killed) ::kill(child, SIGKILL);
  return last;
}

TEST(PrefsSqliteDurability, EveryAcknowledgedWriteSurvivesSigkill) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  LogCapture log;
  int first = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      writeUntilKilled(path, first, fds[1]);
    }
    ::close(fds[1]);
    const int last = killMidBurst(child, fds[0], first);
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer must die mid-burst (status " << status << ")";
    ASSERT_GE(last - first + 1, kAcksBeforeKill);

    auto store = SqlitePrefStore::open(path);
    ASSERT_NE(store, nullptr);
    int missing = 0;
    for (int i = 0; i <= last; ++i) {
      if (!holdsKey(*store, i)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of keys k0..k" << last;
    first = last + 1;
  }
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.texts());
}

}  // namespace
}  // namespace engine
