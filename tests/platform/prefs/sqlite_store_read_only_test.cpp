// A store that can be read but not written: its folder cannot be written, it is on a
// read-only mount, or the disk has no room for SQLite's "-wal" and "-shm" files. Its saved
// progress is shown, one line says why progress will not be saved, nothing on disk changes
// and the run's end reports what was not saved.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/platform/prefs/temp_dir.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::fileExists;
using prefs_test::readFile;
using prefs_test::TempDir;

constexpr std::string_view kReadOnlyLine =
    "is read-only: the saved progress is shown, but progress will not be saved";

/// Every file of `folder` with its bytes.
std::map<std::string, std::string> filesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = readFile(entry.path());
  return files;
}

void writeSavedStore(const std::string& path) {
  auto store = SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr);
  store->setInt("coins", 1234);
  store->setInt("Truck1", 1);
}

struct FolderCase {
  const char* name;
  FolderRoom room;     // what the folder probe answers
  const char* reason;  // the reason the store names
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PrefsSqliteReadOnlyFolder : public ::testing::TestWithParam<FolderCase> {
 protected:
  FolderProbe probe() const {
    return [room = GetParam().room](const std::string&) { return room; };
  }

  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite");
};

TEST_P(PrefsSqliteReadOnlyFolder, SavedProgressIsShownAndNothingOnDiskChanges) {
  writeSavedStore(path_);
  const auto before = filesIn(dir_.path());
  ASSERT_EQ(before.size(), 1u) << "a closed store leaves no side files";

  const std::string line = std::string(kReadOnlyLine) + " (" + GetParam().reason;
  testing_support::expectErrorLine(line);
  testing_support::expectErrorLine("1 value(s) could not be saved");
  LogCapture log;
  auto store = SqlitePrefStore::open(path_, nullptr, nullptr, probe());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->readOnly());
  EXPECT_EQ(store->getInt("coins"), 1234);
  EXPECT_EQ(store->getInt("Truck1"), 1);
  ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.texts());
  EXPECT_NE(log.lines()[0].text.find(line), std::string::npos) << log.lines()[0].text;

  store->setInt("coins", 1600);
  EXPECT_EQ(store->getInt("coins"), 1600) << "the run sees what it wrote";
  EXPECT_EQ(log.lines().size(), 1u) << "said once, at open";
  EXPECT_FALSE(store->saveHeld());
  EXPECT_TRUE(log.contains("1 value(s) could not be saved"));
  store.reset();
  EXPECT_TRUE(filesIn(dir_.path()) == before) << "no side file made, the store untouched";
}

TEST_P(PrefsSqliteReadOnlyFolder, NoStoreThereYetIsRefusedWithTheReasonAndNoFileIsMade) {
  std::string whyNot;
  EXPECT_EQ(SqlitePrefStore::open(path_, &whyNot, nullptr, probe()), nullptr);
  EXPECT_NE(whyNot.find(std::string("there is no store there yet, and none can be made: ") +
                        GetParam().reason),
            std::string::npos)
      << whyNot;
  EXPECT_TRUE(filesIn(dir_.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    , PrefsSqliteReadOnlyFolder,
    ::testing::Values(
        FolderCase{"FolderNotWritable",
                   FolderRoom{"its folder cannot be written (Permission denied)", 1u << 30},
                   "its folder cannot be written (Permission denied)"},
        FolderCase{"ReadOnlyMount", FolderRoom{"it is on a read-only mount", 1u << 30},
                   "it is on a read-only mount"},
        FolderCase{"NoRoomForSideFiles", FolderRoom{"", 16 * 1024},
                   "the disk is full: 16 KiB free, too little for SQLite's -wal and -shm files"},
        FolderCase{"JustTooLittleRoom", FolderRoom{"", kSideFilesRoom - 1},
                   "the disk is full: 47 KiB free"}),
    [](const ::testing::TestParamInfo<FolderCase>& p) { return std::string(p.param.name); });

TEST(PrefsSqliteReadOnly, RoomEnoughForTheSideFilesIsWritten) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  writeSavedStore(path);
  LogCapture log;
  auto store = SqlitePrefStore::open(path, nullptr, nullptr, [](const std::string&) {
    return FolderRoom{"", kSideFilesRoom};
  });
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->readOnly());
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.texts());
}

// A store only read is opened through an SQLite URI: the characters a URI gives a meaning
// to stay part of the file's name.
TEST(PrefsSqliteReadOnly, UriCharactersInTheNameAreTheFileName) {
  TempDir dir;
  const std::string path = dir.file("100%41 #1?mode=rwc&immutable=0.sqlite");
  writeSavedStore(path);
  const auto before = filesIn(dir.path());
  testing_support::expectErrorLine(std::string(kReadOnlyLine));
  auto store = SqlitePrefStore::open(path, nullptr, nullptr, [](const std::string&) {
    return FolderRoom{"it is on a read-only mount", 0};
  });
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->readOnly());
  EXPECT_EQ(store->getInt("coins"), 1234);
  store.reset();
  EXPECT_TRUE(filesIn(dir.path()) == before) << "no other file was opened or made";
}

/// In a child with a mount namespace of its own, makes `folder` a read-only mount and runs
/// `check`: 0 when it returned true, 1 when not, 2 when this system does not let the test
/// mount (no privilege for a namespace).
int onReadOnlyMount(const std::string& folder, const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0) ::_exit(2);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(2);
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) ::_exit(2);
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      ::_exit(2);
    log::setEcho(false);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}

TEST(PrefsSqliteReadOnly, OnARealReadOnlyMountTheStoreIsShownWithTheTrueReason) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  writeSavedStore(path);
  // A game killed after a write leaves it in the log beside the store, not yet in the store.
  const std::string killed = dir.file("killed.sqlite");
  {
    auto store = SqlitePrefStore::open(path);
    ASSERT_NE(store, nullptr);
    store->setInt("coins", 2500);
    for (const std::string suffix : {"", "-wal", "-shm"}) {
      ASSERT_TRUE(fileExists(path + suffix)) << suffix;
      prefs_test::writeFile(killed + suffix, readFile(path + suffix));
    }
    store->setInt("coins", 1234);
  }
  const auto before = filesIn(dir.path());
  const int result = onReadOnlyMount(dir.path(), [&] {
    LogCapture log;
    auto store = SqlitePrefStore::open(path);
    if (!store || !store->readOnly() || store->getInt("coins") != 1234) return false;
    if (log.lines().size() != 1 ||
        !log.contains(std::string(kReadOnlyLine) + " (it is on a read-only mount)")) {
      return false;
    }
    auto fromLog = SqlitePrefStore::open(killed);
    if (!fromLog || !fromLog->readOnly() || fromLog->getInt("coins") != 2500) return false;
    std::string whyNot;
    if (SqlitePrefStore::open(dir.file("none.sqlite"), &whyNot)) return false;
    return whyNot ==
           "there is no store there yet, and none can be made: it is on a read-only mount";
  });
  if (result == 2) GTEST_SKIP() << "this system does not let the test make a read-only mount";
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(filesIn(dir.path()) == before);
}

}  // namespace
}  // namespace engine
