// Opening a SQLite preference store: fresh files, files that are no usable store (kept under
// a new name, one log line, a fresh store in their place) and places no store can be opened.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/platform/prefs/raw_sqlite.h"
#include "tests/platform/prefs/temp_dir.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

using prefs_test::fileExists;
using prefs_test::garbageBytes;
using prefs_test::readFile;
using prefs_test::runSql;
using prefs_test::TempDir;
using prefs_test::writeFile;

/// Writes a valid store holding a few keys at `path` and closes it.
void writeValidStore(const std::string& path) {
  auto store = SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr);
  // 200 values of 50 characters are 10,000 bytes of text alone, so the file is long enough for the
  // case that overwrites bytes 4096 to 8191.
  for (int i = 0; i < 200; ++i) store->setString("key" + std::to_string(i), std::string(50, 'x'));
}

class PrefsSqliteOpen : public ::testing::Test {
 protected:
  TempDir dir_;
  // Built from `dir_`, which therefore has to be declared first. Stores are locals of the test
  // bodies, so they close before the folder object is destroyed.
  std::string path_ = dir_.file("prefs.sqlite");
  LogCapture log_;
};

TEST_F(PrefsSqliteOpen, CreatesMissingParentFoldersSilently) {
  const std::string path = dir_.file("a/b/c/prefs.sqlite");
  {
    // The inner scope closes this store before the next open: a second store on a file still in
    // use is refused.
    auto store = SqlitePrefStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->path(), path);
    store->setInt("coins", 100);
  }
  EXPECT_TRUE(fileExists(path));
  auto store = SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("coins"), 100);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PrefsSqliteOpen, EmptyFileBecomesAFreshStore) {
  // A kill right after the file was created leaves it empty: that is no damage.
  writeFile(path_, "");
  auto store = SqlitePrefStore::open(path_);
  ASSERT_NE(store, nullptr);
  store->setInt("Controlset", 1);
  EXPECT_EQ(store->getInt("Controlset"), 1);
  EXPECT_FALSE(fileExists(path_ + ".corrupt"));
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PrefsSqliteOpen, StoreWrittenElsewhereWithTheSameTableIsUsed) {
  // The rows show how `kind` selects the typed read: 0 is read with getInt, 1 with getFloat and 2
  // with getString. The `value` column has no declared type, so SQLite keeps each value as it was
  // inserted.
  runSql(
      path_,
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value);"
      "INSERT INTO prefs VALUES ('coins', 0, 850), ('level0', 2, 'unlocked'), ('Volume', 1, 0.5);");
  auto store = SqlitePrefStore::open(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("coins"), 850);
  EXPECT_EQ(store->getString("level0"), "unlocked");
  EXPECT_EQ(store->getFloat("Volume"), 0.5f);
  EXPECT_TRUE(log_.lines().empty());
}

// Rows this store never writes: present, but no typed read accepts them.
TEST_F(PrefsSqliteOpen, ForeignRowsArePresentButReadAsDefaults) {
  // Kind 7 is outside the 0 to 2 the store uses; 1099511627776 is 2 to the power 40, too big for a
  // 32-bit int; 1e300 is beyond the largest float, about 3.4e38. In the text and number mix-ups
  // the kind disagrees with the type of the stored value.
  runSql(path_,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value);"
         "INSERT INTO prefs VALUES ('unknownKind', 7, 5), ('intAsText', 0, 'five'), "
         "('tooBigForInt', 0, 1099511627776), ('textAsInt', 2, 5), ('floatAsText', 1, 'x'), "
         "('floatTooBig', 1, 1e300), ('nullKind', NULL, 5);");
  auto store = SqlitePrefStore::open(path_);
  ASSERT_NE(store, nullptr);
  for (const char* key :
       {"unknownKind", "intAsText", "tooBigForInt", "textAsInt", "floatAsText", "floatTooBig"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->hasKey(key));
    // The fallbacks are values that no row holds. A read that let SQLite convert would give 0 for
    // the text 'five', not -1.
    EXPECT_EQ(store->getInt(key, -1), -1);
    EXPECT_EQ(store->getFloat(key, -1.0f), -1.0f);
    EXPECT_EQ(store->getString(key, "d"), "d");
  }
  // An ordinary write replaces the whole foreign row, its kind included, so the key becomes
  // readable again.
  store->setInt("unknownKind", 3);
  EXPECT_EQ(store->getInt("unknownKind"), 3);
  EXPECT_TRUE(log_.lines().empty());
}

struct NotAStoreCase {
  // Also used as the suffix of the generated test name, so it must be unique in the suite and hold
  // only characters gtest accepts there.
  const char* name;
  std::function<void(const std::string& path)> make;
};

// gtest finds this overload through the namespace of the type; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const NotAStoreCase& c, std::ostream* os) { *os << c.name; }

class PrefsSqliteNotAStore : public PrefsSqliteOpen,
                             public ::testing::WithParamInterface<NotAStoreCase> {};

// Every case must end the same way, whatever is wrong with the file: old bytes under the new name,
// one log line, and a fresh store that works and can be reopened.
TEST_P(PrefsSqliteNotAStore, IsKeptUnderANewNameAndAFreshStoreStarts) {
  GetParam().make(path_);
  testing_support::expectErrorLine("Preference store " + path_ + " is not readable (");
  // Read before the open, which moves the file away; this copy is what the renamed file is
  // compared with.
  const std::string original = readFile(path_);
  // An empty file would be taken as a fresh store and not set aside, so a case that made one would
  // test nothing here.
  ASSERT_FALSE(original.empty());

  auto store = SqlitePrefStore::open(path_);
  ASSERT_NE(store, nullptr);

  const std::string aside = path_ + ".corrupt";
  EXPECT_EQ(readFile(aside), original) << "the old file is kept byte for byte";
  ASSERT_EQ(log_.lines().size(), 1u) << ::testing::PrintToString(log_.texts());
  const std::string& line = log_.lines()[0].text;
  EXPECT_NE(line.find("Preference store " + path_ + " is not readable ("), std::string::npos)
      << line;
  EXPECT_NE(line.find("kept it as " + aside + " and started a fresh store"), std::string::npos)
      << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;

  // `key1` is among the keys that writeValidStore writes, so in the cases built on a valid store
  // this shows that no old row was carried over.
  EXPECT_FALSE(store->hasKey("key1"));
  store->setInt("coins", 100);
  // Must come before the next line: the assignment would run the new open first, while the old
  // store still held the file, and that open would be refused.
  store.reset();
  store = SqlitePrefStore::open(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("coins"), 100);
  EXPECT_EQ(log_.lines().size(), 1u) << "the fresh store opens without complaint";
}

/// Overwrites `size` bytes at `offset` of the file with garbage.
void damage(const std::string& path, size_t offset, size_t size) {
  std::string bytes = readFile(path);
  // Keeps the damage inside the file. Past the end, `replace` would throw or make the file longer
  // instead of only changing its contents.
  ASSERT_GE(bytes.size(), offset + size);
  bytes.replace(offset, size, garbageBytes(size, 7));
  writeFile(path, bytes);
}

// The cases come in three groups: bytes that are no database, valid stores with bytes cut off or
// overwritten, and sound databases whose schema is not the store's. The last group opens in SQLite
// without an error, so only a look at the schema can tell it apart.
INSTANTIATE_TEST_SUITE_P(
    , PrefsSqliteNotAStore,
    ::testing::Values(
        NotAStoreCase{"RandomBytes",
                      [](const std::string& p) { writeFile(p, garbageBytes(8192, 1)); }},
        NotAStoreCase{"FewRandomBytes",
                      [](const std::string& p) { writeFile(p, garbageBytes(10, 2)); }},
        NotAStoreCase{"TextFile", [](const std::string& p) { writeFile(p, "coins=100\n"); }},
        NotAStoreCase{"TruncatedHeader",
                      [](const std::string& p) {
                        writeValidStore(p);
                        // SQLite's file header is exactly 100 bytes, so the header survives whole
                        // while the rest of the first page it describes is gone.
                        writeFile(p, readFile(p).substr(0, 100));
                      }},
        NotAStoreCase{"DamagedTablePage",
                      [](const std::string& p) {
                        writeValidStore(p);
                        // With 4096-byte pages this is the whole second page. The first one, with
                        // the header and the schema, stays intact, so checking the schema alone
                        // would not notice the damage.
                        damage(p, 4096, 4096);
                      }},
        NotAStoreCase{"DamagedSchemaPage",
                      [](const std::string& p) {
                        writeValidStore(p);
                        // Starts right behind the 100-byte header. The file still has SQLite's
                        // signature, but the start of the page that holds the schema, bytes 100 to
                        // 499, is garbage.
                        damage(p, 100, 400);
                      }},
        NotAStoreCase{
            "PrefsTableOfOtherColumns",
            [](const std::string& p) {
              runSql(p, "CREATE TABLE prefs (k TEXT, v); INSERT INTO prefs VALUES ('a', 1);");
            }},
        NotAStoreCase{"PrefsKeyNotText",
                      [](const std::string& p) {
                        // In SQLite an INTEGER PRIMARY KEY column stands for the row id and
                        // refuses text, so no preference name could be stored in it, although the
                        // column names match.
                        runSql(p, "CREATE TABLE prefs (key INTEGER PRIMARY KEY, kind, value);");
                      }},
        NotAStoreCase{"PrefsWithRequiredExtraColumn",
                      [](const std::string& p) {
                        // Reads would work on this table, but an insert that names only the three
                        // known columns fails, because `extra` may not be null and has no default.
                        runSql(p,
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value, "
                               "extra NOT NULL);");
                      }},
        NotAStoreCase{"PrefsIsAView",
                      [](const std::string& p) {
                        // A view answers the same SELECT as the table would, with the right column
                        // names, but SQLite does not allow inserting into a plain view.
                        runSql(p, "CREATE VIEW prefs AS SELECT 'a' AS key, 0 AS kind, 1 AS value;");
                      }},
        NotAStoreCase{
            "OtherDatabase",
            [](const std::string& p) { runSql(p, "CREATE TABLE scores (name, points);"); }},
        // The store's table with something beside it that could change what a write does.
        NotAStoreCase{
            "TriggerThatDeletesRows",
            [](const std::string& p) {
              // Starts from a genuine store, so the trigger is the only difference. With it each
              // insert would report success and then leave the table empty.
              writeValidStore(p);
              runSql(p, "CREATE TRIGGER lose AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
            }},
        NotAStoreCase{"ViewBesideTheTable",
                      [](const std::string& p) {
                        writeValidStore(p);
                        // Reads and writes of `prefs` would work with this view present; the case
                        // holds the open to refusing an object that is not its own, harmful or
                        // not.
                        runSql(p, "CREATE VIEW everything AS SELECT * FROM prefs;");
                      }},
        NotAStoreCase{"OtherTableBesideTheTable",
                      [](const std::string& p) {
                        writeValidStore(p);
                        runSql(p, "CREATE TABLE notes (x);");
                      }},
        NotAStoreCase{"ExtraIndex",
                      [](const std::string& p) {
                        writeValidStore(p);
                        runSql(p, "CREATE INDEX byValue ON prefs (value);");
                      }},
        NotAStoreCase{"GeneratedColumn",
                      [](const std::string& p) {
                        runSql(p,
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value, "
                               "twice AS (value * 2));");
                      }}),
    [](const ::testing::TestParamInfo<NotAStoreCase>& p) { return std::string(p.param.name); });

TEST_F(PrefsSqliteOpen, EachNewCorruptFileGetsTheNextFreeName) {
  writeFile(path_ + ".corrupt", "first");
  // A journal alone also takes the name: it would belong to a file moved there.
  writeFile(path_ + ".corrupt.1-wal", "journal");
  // `.corrupt` is taken by a file and `.corrupt.1` by a journal alone, so the first pass gets
  // `.corrupt.2`; that file then takes its name, and the second pass gets `.corrupt.3`.
  const std::vector<std::string> expected = {path_ + ".corrupt.2", path_ + ".corrupt.3"};
  for (size_t i = 0; i < expected.size(); ++i) {
    testing_support::expectErrorLine("kept it as " + expected[i] + " and");
    const std::string garbage = garbageBytes(3000, static_cast<unsigned>(10 + i));
    writeFile(path_, garbage);
    // Drops the line of the previous pass, so the count of one below is for this open alone.
    log_.clear();
    // The returned store is a temporary that closes at the end of this statement, which lets the
    // next pass write over the path.
    ASSERT_NE(SqlitePrefStore::open(path_), nullptr);
    EXPECT_EQ(readFile(expected[i]), garbage);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].text.find("kept it as " + expected[i] + " and"), std::string::npos)
        << log_.lines()[0].text;
  }
  EXPECT_EQ(readFile(path_ + ".corrupt"), "first");
  EXPECT_EQ(readFile(path_ + ".corrupt.1-wal"), "journal");
  // A file put under this name would have been paired by SQLite with the unrelated log beside it.
  EXPECT_FALSE(fileExists(path_ + ".corrupt.1"));
}

TEST_F(PrefsSqliteOpen, JournalsMoveAsideWithTheirFile) {
  writeFile(path_, garbageBytes(5000, 3));
  testing_support::expectErrorLine(path_ + " is not readable");
  // SQLite looks for these names beside the database when it opens it. Left behind, they would be
  // taken for the log and journal of the fresh store.
  writeFile(path_ + "-wal", "old log");
  writeFile(path_ + "-journal", "old journal");
  auto store = SqlitePrefStore::open(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(readFile(path_ + ".corrupt-wal"), "old log");
  EXPECT_EQ(readFile(path_ + ".corrupt-journal"), "old journal");
  // Only the journal is checked for absence: the fresh store may by now have a `-wal` file of its
  // own under the old name.
  EXPECT_FALSE(fileExists(path_ + "-journal"));
  store->setString("level0", "unlocked");
  EXPECT_EQ(store->getString("level0"), "unlocked");
  EXPECT_EQ(log_.lines().size(), 1u);
}

struct UnopenableCase {
  const char* name;
  std::function<std::string(const TempDir& dir)> makePath;  // returns the store path
  // Matched as a part of the message, so the wording around it may change.
  const char* reason;                                       // what the reason must say
};

void PrintTo(const UnopenableCase& c, std::ostream* os) { *os << c.name; }

class PrefsSqliteUnopenable : public PrefsSqliteOpen,
                              public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(PrefsSqliteUnopenable, FallsBackToMemoryWithOneErrorAndMovesNothing) {
  const std::string path = GetParam().makePath(dir_);
  std::string whyNot;
  // The direct open comes first to learn the exact reason, which the log line of openPrefStore is
  // then expected to quote.
  EXPECT_EQ(SqlitePrefStore::open(path, &whyNot), nullptr);
  EXPECT_NE(whyNot.find(GetParam().reason), std::string::npos) << whyNot;
  EXPECT_TRUE(log_.lines().empty()) << "open leaves the reporting to its caller";

  testing_support::expectErrorLine("could not be opened (" + whyNot + ")");
  // Here the same failure yields a usable store all the same, and this function, not `open`,
  // writes the error line.
  std::unique_ptr<PrefStore> store = openPrefStore(path);
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(log_.lines().size(), 1u) << ::testing::PrintToString(log_.texts());
  EXPECT_EQ(log_.errors(), 1u);
  EXPECT_NE(log_.lines()[0].text.find("could not be opened (" + whyNot + ")"), std::string::npos)
      << log_.lines()[0].text;
  store->setInt("coins", 250);
  EXPECT_EQ(store->getInt("coins"), 250);
  // A place where no store can be opened is not a damaged store, so nothing may be renamed.
  EXPECT_FALSE(fileExists(path + ".corrupt"));
}

INSTANTIATE_TEST_SUITE_P(
    , PrefsSqliteUnopenable,
    ::testing::Values(
        UnopenableCase{"ParentIsAFile",
                       [](const TempDir& d) {
                         // A plain file where a folder is needed stops root as well, which missing
                         // write permission would not.
                         writeFile(d.file("file"), "x");
                         return d.file("file/skyhaul/prefs.sqlite");
                       },
                       "cannot create the folder"},
        UnopenableCase{"PathIsAFolder",
                       [](const TempDir& d) {
                         std::filesystem::create_directories(d.file("prefs.sqlite"));
                         return d.file("prefs.sqlite");
                       },
                       "it is a folder"},
        UnopenableCase{"NoPath", [](const TempDir&) { return std::string(); }, "no path given"},
        UnopenableCase{"SqliteMemoryName", [](const TempDir&) { return std::string(":memory:"); },
                       "\":memory:\" is no file"},
        UnopenableCase{"Device", [](const TempDir&) { return std::string("/dev/null"); },
                       "device, pipe or socket"},
        UnopenableCase{"Pipe",
                       [](const TempDir& d) {
                         // EXPECT and not ASSERT, because ASSERT returns without a value and
                         // cannot be used in a lambda that returns a string.
                         EXPECT_EQ(::mkfifo(d.file("fifo").c_str(), 0600), 0);
                         return d.file("fifo");
                       },
                       "device, pipe or socket"},
        UnopenableCase{"SymlinkLoop",
                       [](const TempDir& d) {
                         // The link's target is its own name, relative to its own folder, so
                         // following it never reaches a file and the system gives up.
                         EXPECT_EQ(::symlink("prefs.sqlite", d.file("prefs.sqlite").c_str()), 0);
                         return d.file("prefs.sqlite");
                       },
                       "symbolic links"}),
    [](const ::testing::TestParamInfo<UnopenableCase>& p) { return std::string(p.param.name); });

struct NameLengthCase {
  // "-journal" adds 8 characters and names end at 255, so 247 is the longest that fits: 247 + 8 =
  // 255, while 248 + 8 = 256. From 252 on not even "-wal" fits, as 252 + 4 = 256. At 256 the name
  // itself is too long, which has its own message.
  size_t length;
  const char* reason;  // what the refusal says; null when the store opens
};

void PrintTo(const NameLengthCase& c, std::ostream* os) { *os << c.length << " characters"; }

class PrefsSqliteNameLength : public PrefsSqliteOpen,
                              public ::testing::WithParamInterface<NameLengthCase> {};

// SQLite names its log and journal after the store with "-wal" or "-journal" added: a name
// that leaves no room for them would make a file that can never be written as a store.
TEST_P(PrefsSqliteNameLength, NameMustLeaveRoomForTheLog) {
  const std::string path = dir_.file(std::string(GetParam().length, 'p'));
  std::string whyNot;
  auto store = SqlitePrefStore::open(path, &whyNot);
  if (GetParam().reason == nullptr) {
    ASSERT_NE(store, nullptr) << whyNot;
    store->setInt("coins", 1);
    EXPECT_TRUE(log_.lines().empty()) << ::testing::PrintToString(log_.texts());
    return;
  }
  EXPECT_EQ(store, nullptr);
  EXPECT_NE(whyNot.find(GetParam().reason), std::string::npos) << whyNot;
  // Names of 248 to 255 characters are valid on their own, so the file could have been created. An
  // empty folder shows that the refusal comes before anything is made.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()))
      << "no file is made under a name that cannot hold a store";
}

INSTANTIATE_TEST_SUITE_P(
    , PrefsSqliteNameLength,
    ::testing::Values(
        NameLengthCase{247, nullptr},
        NameLengthCase{248,
                       "the file name is too long: 248 characters, and SQLite keeps its log and "
                       "journal beside the store under the same name with \"-wal\" or "
                       "\"-journal\" added, which must fit in 255; use a name of at most 247 "
                       "characters"},
        NameLengthCase{252,
                       "252 characters, and SQLite keeps its log and journal beside the store"},
        NameLengthCase{255,
                       "255 characters, and SQLite keeps its log and journal beside the store"},
        NameLengthCase{256,
                       "the file name is too long: 256 characters, and names here end at 255"}),
    [](const ::testing::TestParamInfo<NameLengthCase>& p) {
      return "Length" + std::to_string(p.param.length);
    });

/// Sets or unsets an environment variable for one test, and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // Null unsets the variable, while an empty string would set it to an empty value.
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // No old value means the variable did not exist before, so it is removed again and not left
    // behind as empty.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(PrefsSqliteOpen, NoHomeFolderSaysToNameTheStoreWithPrefs) {
  // Both variables have to go, since either one alone could give a default path. The destructors
  // put them back even if an assertion ends the test early.
  ScopedEnv noDataHome("XDG_DATA_HOME", nullptr);
  ScopedEnv noHome("HOME", nullptr);
  // Checked before the open below: a path that was not empty would send it to a real place outside
  // the test folder.
  ASSERT_EQ(defaultPrefsPath(), "");
  const std::string line =
      "Neither XDG_DATA_HOME nor HOME is set, so there is no default place for it: name its "
      "file with --prefs PATH";
  testing_support::expectErrorLine(line);
  std::unique_ptr<PrefStore> store = openPrefStore(defaultPrefsPath());
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(log_.lines().size(), 1u) << ::testing::PrintToString(log_.texts());
  EXPECT_NE(log_.lines()[0].text.find(line), std::string::npos) << log_.lines()[0].text;
  EXPECT_NE(log_.lines()[0].text.find("progress is kept in memory for this run only"),
            std::string::npos);
}

TEST_F(PrefsSqliteOpen, TamperedStoreIsSetAsideAndWritesAreKeptAgain) {
  testing_support::expectErrorLine("it holds the trigger \"lose\", which is no part of a store");
  {
    auto store = SqlitePrefStore::open(path_);
    ASSERT_NE(store, nullptr);
    store->setInt("coins", 850);
  }
  // Added through a separate connection while the store is closed, so the next open is the first
  // to meet the trigger.
  runSql(path_, "CREATE TRIGGER lose AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
  {
    auto store = SqlitePrefStore::open(path_);
    ASSERT_NE(store, nullptr);
    store->setInt("coins", 900);
  }
  auto store = SqlitePrefStore::open(path_);
  ASSERT_NE(store, nullptr);
  // 900 was written to the fresh store that replaced the tampered one. Had the old file stayed in
  // use, its trigger would have deleted the row after the insert and this read would give -1.
  EXPECT_EQ(store->getInt("coins", -1), 900);
  EXPECT_TRUE(fileExists(path_ + ".corrupt")) << "the tampered file is kept";
  EXPECT_TRUE(log_.contains("it holds the trigger \"lose\", which is no part of a store"))
      << ::testing::PrintToString(log_.texts());
}

TEST_F(PrefsSqliteOpen, SecondStoreOnTheSameFileIsRefusedAndChangesNothing) {
  testing_support::expectErrorLine("this save is in use by another running game");
  auto first = SqlitePrefStore::open(path_);
  ASSERT_NE(first, nullptr);
  first->setInt("coins", 5000);
  std::string whyNot;
  // Starts with a different value from the one expected, so the check below passes only if `open`
  // really sets it.
  OpenFailure failure = OpenFailure::CannotOpen;
  EXPECT_EQ(SqlitePrefStore::open(path_, &whyNot, &failure), nullptr);
  EXPECT_EQ(failure, OpenFailure::InUse);
  EXPECT_EQ(whyNot, kSaveInUse);

  EXPECT_EQ(openPrefStore(path_), nullptr) << "no store in memory either: the game must not run";
  ASSERT_EQ(log_.lines().size(), 1u) << ::testing::PrintToString(log_.texts());
  // Two opens were refused but one line is logged: the direct `open` reports through its
  // arguments, and only openPrefStore writes to the log.
  EXPECT_EQ(log_.lines()[0].text, "this save is in use by another running game");
  EXPECT_FALSE(fileExists(path_ + ".corrupt"));

  // The refused attempts must not have disturbed the first store, which still writes, and both of
  // its values are read back after it closes.
  first->setInt("Truck1", 1);
  first.reset();
  auto again = SqlitePrefStore::open(path_);
  ASSERT_NE(again, nullptr) << "free once the first game has closed it";
  EXPECT_EQ(again->getInt("coins"), 5000);
  EXPECT_EQ(again->getInt("Truck1"), 1);
}

// SQLite reads some names as URIs with options ("file:…?mode=memory"): here they stay names.
TEST_F(PrefsSqliteOpen, FileNameFormsArePlainFileNames) {
  const std::string before = std::filesystem::current_path().string();
  // The name has to be relative: SQLite recognises a URI only when the name begins with "file:",
  // and a full path begins with a slash. The current folder belongs to the whole process, so it is
  // saved above and restored below.
  std::filesystem::current_path(dir_.path());
  const std::string name = "file:prefs.sqlite?mode=memory";
  {
    auto store = SqlitePrefStore::open(name);
    ASSERT_NE(store, nullptr);
    store->setInt("coins", 250);
  }
  // Read as a URI, `mode=memory` would have given a database in memory and no file under this
  // name.
  EXPECT_TRUE(fileExists(dir_.file(name)));
  auto store = SqlitePrefStore::open(name);
  // Restored ahead of the next assertion, which leaves the test when it fails and would strand
  // later tests in the temporary folder.
  std::filesystem::current_path(before);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("coins"), 250);
  EXPECT_TRUE(log_.lines().empty()) << ::testing::PrintToString(log_.texts());
}

/// Runs `check` in a child process that cannot write files it does not own (the test may
/// run as root, who can); true when it returned true.
bool runWithoutPrivileges(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  // The child leaves through `_exit`, so it does not go on to run the fixture's destructors or the
  // remaining tests a second time.
  if (child == 0) {
    // The group is changed first, because once the user is no longer root the process may not
    // change its group. A failure exits with 3, so the check never runs with root's rights.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  // Only exit code 0 counts as success: 1 means the check returned false, 3 that the rights could
  // not be dropped, and a child ended by a signal fails too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PrefsSqliteOpen, ReadOnlyFileShowsTheProgressAndSavesNothing) {
  {
    auto store = SqlitePrefStore::open(path_);
    ASSERT_NE(store, nullptr);
    store->setInt("coins", 850);
    store->setInt("Truck1", 1);
  }
  // Done after the store above has closed, since its own writes need the file writable.
  ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);  // the folder stays open, the file does not
  const std::string bytes = readFile(path_);
  // The lambda returns false instead of using EXPECT, because a gtest failure recorded in the
  // child would not reach the parent; only the exit code does.
  const bool ok = runWithoutPrivileges([&] {
    LogCapture log;
    auto store = SqlitePrefStore::open(path_);
    if (!store || !store->readOnly()) return false;
    if (store->getInt("coins") != 850 || store->getInt("Truck1") != 1) return false;
    if (log.lines().size() != 1 ||
        !log.contains("is read-only: the saved progress is shown, but progress will not be saved"))
      return false;
    // The write cannot succeed, so it must not wait as if for a lock: it has to return within 50
    // ms, with the new value visible to reads and no second log line.
    const auto start = std::chrono::steady_clock::now();
    store->setInt("coins", 1600);
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(50)) return false;
    if (store->getInt("coins") != 1600 || log.lines().size() != 1) return false;
    // One key was written since the open, so exactly one value is left unsaved when the run ends.
    return !store->saveHeld() && log.contains("1 value(s) could not be saved");
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(readFile(path_), bytes) << "the file is untouched";
  // The folder is writable, so renaming the file would have been possible; its absence shows that
  // a read-only store is not treated as a damaged one.
  EXPECT_FALSE(fileExists(path_ + ".corrupt"));
}

}  // namespace
}  // namespace engine
