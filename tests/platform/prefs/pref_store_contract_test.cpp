// The contract every preference store keeps, run over the in-memory, the SQLite and the web
// page's store (over a fake browser storage). For the stores that persist each check is
// repeated after closing and reopening.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/web/snapshot_pref_store.h"
#include "tests/platform/prefs/temp_dir.h"
#include "tests/platform/web/fake_save_slot.h"

namespace engine {
namespace {

using prefs_test::TempDir;

// A backend gives the fixture two things, `open` and `kPersists`. This one ignores the path and
// hands out a new, empty store at each open, so `kPersists` is false and the checks after
// reopening are not compiled in for it.
struct MemoryBackend {
  static constexpr bool kPersists = false;
  static std::unique_ptr<PrefStore> open(const std::string&) {
    return std::make_unique<MemoryPrefStore>();
  }
};

struct SqliteBackend {
  static constexpr bool kPersists = true;
  static std::unique_ptr<PrefStore> open(const std::string& path) {
    std::string whyNot;
    std::unique_ptr<PrefStore> store = SqlitePrefStore::open(path, &whyNot);
    EXPECT_NE(store, nullptr) << whyNot;
    // When the open fails, the expectation above has already failed the test with its reason; the
    // in-memory store only keeps the fixture from dereferencing null for the rest of it.
    return store ? std::move(store) : std::make_unique<MemoryPrefStore>();
  }
};

struct WebPageBackend {
  static constexpr bool kPersists = true;
  /// The page's storage, one for each path, as a browser keeps one for each site.
  static std::unique_ptr<PrefStore> open(const std::string& path) {
    // Static, so a slot outlives the store opened on it: a second open with the same path finds
    // what the first one saved, while a new path starts with a fresh slot.
    static std::map<std::string, std::unique_ptr<web_test::FakeSaveSlot>> slots;
    auto& slot = slots[path];
    if (!slot) slot = std::make_unique<web_test::FakeSaveSlot>();
    std::string message;
    std::unique_ptr<PrefStore> store = web::SnapshotPrefStore::open(*slot, message);
    EXPECT_EQ(message, "");
    return store;
  }
};

// Defaults no test writes, so a default answer is never mistaken for a stored value.
constexpr int kNoInt = -777;
// -7.5 is exact in binary, so it can be compared with == without a tolerance.
constexpr float kNoFloat = -7.5f;
const std::string kNoText = "<none>";

/// What one key answers to every kind of read.
struct Reads {
  bool has;
  int asInt;
  float asFloat;
  std::string asText;
  // Compares the float with ==, under which NaN differs from itself and -0.0 equals 0.0; the test
  // of extreme values therefore uses `isnan` and `signbit` instead.
  bool operator==(const Reads&) const = default;
};

// Lets GoogleTest print readable values when a comparison of two `Reads` fails.
std::ostream& operator<<(std::ostream& os, const Reads& r) {
  return os << "{has " << r.has << ", int " << r.asInt << ", float " << r.asFloat << ", text \""
            << r.asText << "\"}";
}

Reads readAll(const PrefStore& store, std::string_view key) {
  return {store.hasKey(key), store.getInt(key, kNoInt), store.getFloat(key, kNoFloat),
          store.getString(key, kNoText)};
}

template <typename Backend>
class PrefsContract : public ::testing::Test {
 protected:
  // The reference lasts only until `checkNowAndAfterReopen` replaces the store, so a test that
  // goes on after such a check must call this again.
  PrefStore& store() { return *store_; }

  /// Runs `check` on the open store and, for a file-backed store, again after reopening it.
  template <typename Check>
  void checkNowAndAfterReopen(Check check) {
    {
      SCOPED_TRACE("before reopening");
      check(store());
    }
    if constexpr (Backend::kPersists) {
      // Closed before the next line opens the path again. A plain assignment would open the second
      // store while the first was still open, and would not show that closing keeps the data.
      store_.reset();
      store_ = Backend::open(path_);
      SCOPED_TRACE("after reopening");
      check(store());
    }
  }

  void TearDown() override {
    // Comparing the texts, not just their number, prints the unexpected lines on failure. What the
    // stores log while being opened and reopened counts too.
    EXPECT_EQ(log_.texts(), std::vector<std::string>{}) << "no operation here logs";
  }

 private:
  // The order of these members matters: the log capture starts before the store is opened, `path_`
  // needs `dir_`, and `store_` needs `path_`. Destruction runs backwards, so the store is closed
  // before its directory object goes.
  LogCapture log_;
  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite");
  std::unique_ptr<PrefStore> store_ = Backend::open(path_);
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, WebPageBackend>;
TYPED_TEST_SUITE(PrefsContract, Backends);

TYPED_TEST(PrefsContract, MissingKeyReadsTheGivenDefault) {
  // In a typed test the fixture is a dependent base class, so its members are found only through
  // `this->`.
  this->checkNowAndAfterReopen([](const PrefStore& store) {
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getInt("coins", 42), 42);
    EXPECT_EQ(store.getFloat("Volume"), 0.0f);
    EXPECT_EQ(store.getFloat("Volume", 1.0f), 1.0f);
    EXPECT_EQ(store.getString("level0"), "");
    EXPECT_EQ(store.getString("level0", "locked"), "locked");
  });
}

TYPED_TEST(PrefsContract, WriteReplacesValueAndType) {
  using Write = std::variant<int, float, std::string>;
  struct Step {
    Write write;
    Reads expected;
  };
  const std::vector<Step> steps = {
      {Write{std::string("unlocked")}, {true, kNoInt, kNoFloat, "unlocked"}},
      {Write{15}, {true, 15, kNoFloat, kNoText}},
      {Write{std::string("again")}, {true, kNoInt, kNoFloat, "again"}},
      {Write{0.25f}, {true, kNoInt, 0.25f, kNoText}},
      {Write{-3}, {true, -3, kNoFloat, kNoText}},
      {Write{4}, {true, 4, kNoFloat, kNoText}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // Fetched anew for each step, because the check at the end of the previous one may have
    // replaced the store.
    PrefStore& store = this->store();
    // The variant holds one type, so exactly one of these three writes happens per step.
    if (const int* v = std::get_if<int>(&steps[i].write)) store.setInt("level15", *v);
    if (const float* v = std::get_if<float>(&steps[i].write)) store.setFloat("level15", *v);
    if (const std::string* v = std::get_if<std::string>(&steps[i].write))
      store.setString("level15", *v);
    this->checkNowAndAfterReopen([&](const PrefStore& s) {
      EXPECT_EQ(readAll(s, "level15"), steps[i].expected);
      // Compares variants, so the stored type has to match as well as the value.
      EXPECT_EQ(s.value("level15"), std::optional<PrefValue>(steps[i].write));
    });
  }
  this->checkNowAndAfterReopen(
      [](const PrefStore& s) { EXPECT_EQ(s.value("level14"), std::nullopt); });
}

// SQLite converts between its storage classes on request; the store must not.
TYPED_TEST(PrefsContract, ReadOfAnotherTypeGivesTheDefault) {
  PrefStore& store = this->store();
  // SQLite would turn this text into the number 42 if asked for an integer; here `getInt` must
  // answer its default.
  store.setString("textNumber", "42");
  store.setString("textFloat", "0.5");
  store.setInt("int", 750);
  // A float without a fraction is the hard case: a store that told types apart by value would also
  // answer `getInt` with 3.
  store.setFloat("integralFloat", 3.0f);
  this->checkNowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(readAll(s, "textNumber"), (Reads{true, kNoInt, kNoFloat, "42"}));
    EXPECT_EQ(readAll(s, "textFloat"), (Reads{true, kNoInt, kNoFloat, "0.5"}));
    EXPECT_EQ(readAll(s, "int"), (Reads{true, 750, kNoFloat, kNoText}));
    EXPECT_EQ(readAll(s, "integralFloat"), (Reads{true, kNoInt, 3.0f, kNoText}));
  });
}

TYPED_TEST(PrefsContract, KeysAreCaseSensitive) {
  PrefStore& store = this->store();
  store.setInt("coins", 1);
  store.setInt("Coins", 2);
  store.setInt("COINS", 3);
  this->checkNowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(s.getInt("coins"), 1);
    EXPECT_EQ(s.getInt("Coins"), 2);
    EXPECT_EQ(s.getInt("COINS"), 3);
    // A spelling that was never written must not match any of the other three.
    EXPECT_FALSE(s.hasKey("cOINS"));
  });
}

// Keys that break SQL built from text, or C strings, or naive comparisons.
TYPED_TEST(PrefsContract, AnyKeyIsStoredVerbatimAndApart) {
  using namespace std::string_literals;
  // The `s` suffix keeps the bytes after an embedded nul. A store that measured keys as C strings
  // would merge "a", "a\0b" and "a\0c", and the values 105, 106 and 107 would overwrite one
  // another.
  const std::vector<std::string> keys = {
      "a'); DROP TABLE prefs;--",
      "\" OR 1=1 --",
      "?1",
      "%s%n",
      "",
      "a",
      "a\0b"s,
      "a\0c"s,
      "key with spaces",
      "niveau-\xC3\xA9t\xC3\xA9",
      "\xFF\xFE not UTF-8",
      std::string(10000, 'k'),
  };
  PrefStore& store = this->store();
  // The whole set is written before the first read, and each key gets its own value, so two keys
  // that collide show up as a wrong number.
  for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
  this->checkNowAndAfterReopen([&](const PrefStore& s) {
    for (size_t i = 0; i < keys.size(); ++i) {
      SCOPED_TRACE("key #" + std::to_string(i));
      EXPECT_EQ(readAll(s, keys[i]), (Reads{true, static_cast<int>(i) + 100, kNoFloat, kNoText}));
    }
    // This key lies between stored ones: one byte longer than "a" and one shorter than "a\0b". It
    // must match neither.
    EXPECT_FALSE(s.hasKey("a\0"s));
  });
}

TYPED_TEST(PrefsContract, EmptyViewWithoutDataIsTheEmptyKeyAndText) {
  PrefStore& store = this->store();
  // A default view has a null data pointer as well as length 0. Bound to SQLite as it is, the null
  // pointer would become SQL NULL, not an empty text.
  store.setString(std::string_view{}, std::string_view{});
  this->checkNowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(readAll(s, ""), (Reads{true, kNoInt, kNoFloat, ""}));
    EXPECT_EQ(readAll(s, std::string_view{}), (Reads{true, kNoInt, kNoFloat, ""}));
  });
}

TYPED_TEST(PrefsContract, ExtremeValuesRoundTripExactly) {
  using namespace std::string_literals;
  const std::vector<int> ints = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                 0, -1};
  // 0.1f has no exact binary form, so it survives only if the very same float comes back, not a
  // shortened decimal. The others are the ends of the range, the smallest denormal and the two
  // infinities.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  const std::vector<std::string> texts = {
      "",           "it's \"quoted\"", "'); DELETE FROM prefs;--",
      "two\nlines", "nul\0inside"s,    std::string(100000, 'v')};
  PrefStore& store = this->store();
  for (size_t i = 0; i < ints.size(); ++i) store.setInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < texts.size(); ++i) store.setString("t" + std::to_string(i), texts[i]);
  // Kept out of `floats` because NaN never equals itself and would fail the == check. SQLite also
  // stores a bound NaN as NULL, so a persistent store has to bring it back from something other
  // than a plain number.
  store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  this->checkNowAndAfterReopen([&](const PrefStore& s) {
    for (size_t i = 0; i < ints.size(); ++i)
      EXPECT_EQ(s.getInt("i" + std::to_string(i), kNoInt), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
      const float got = s.getFloat("f" + std::to_string(i), kNoFloat);
      EXPECT_EQ(got, floats[i]) << "float #" << i;
      // -0.0f == 0.0f holds, so only the sign bit shows whether the minus was kept.
      EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << "float #" << i;
    }
    for (size_t i = 0; i < texts.size(); ++i)
      EXPECT_EQ(s.getString("t" + std::to_string(i)), texts[i]);
    EXPECT_TRUE(std::isnan(s.getFloat("nan", kNoFloat)));
    // The key exists but holds a float, so an int read still gets the default.
    EXPECT_EQ(s.getInt("nan", kNoInt), kNoInt);
  });
}

TYPED_TEST(PrefsContract, ValueWrittenIsSeenByTheNextRead) {
  // The coin balance is read, increased and written back, read again for the label.
  PrefStore& store = this->store();
  // Starts from the default 0 and adds 100 five times. If a read missed the write before it, the
  // sum would end below 500.
  for (int i = 0; i < 5; ++i) store.setInt("coins", store.getInt("coins") + 100);
  EXPECT_EQ(store.getInt("coins"), 500);
  this->checkNowAndAfterReopen([](const PrefStore& s) { EXPECT_EQ(s.getInt("coins"), 500); });
}

// A type of its own, so `EXPECT_THROW` can tell the body's exception, passed on unchanged, from
// one raised by the store.
struct ActionFailed {};

TYPED_TEST(PrefsContract, KeysListsEveryKeyOnceInByteOrder) {
  PrefStore& store = this->store();
  EXPECT_EQ(store.keys(), std::vector<std::string>{});
  store.setInt("level0", 1);
  store.setString("Truck1", "x");
  store.setFloat("coins", 1.0f);
  store.setInt("coins", 2);  // rewritten: still one key
  store.setInt("\xc3\xa9t\xc3\xa9", 3);
  store.transaction([&] {
    store.setInt("CurrentLevel", 4);
    // Byte order puts capitals before small letters: C is 0x43, T 0x54, c 0x63 and l 0x6c. The
    // bytes must compare as unsigned, or the key starting with 0xC3 would come first instead of
    // last.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"CurrentLevel", "Truck1", "coins", "level0",
                                                      "\xc3\xa9t\xc3\xa9"}))
        << "a transaction's own writes are listed inside it";
  });
  this->checkNowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"CurrentLevel", "Truck1", "coins", "level0",
                                                  "\xc3\xa9t\xc3\xa9"}));
  });
}

TYPED_TEST(PrefsContract, TransactionCommitsItsWritesTogetherAndSeesThemInside) {
  PrefStore& store = this->store();
  store.setInt("coins", 5000);
  store.transaction([&] {
    store.setInt("coins", store.getInt("coins") - 1500);
    EXPECT_EQ(store.getInt("coins"), 3500) << "a read inside sees the transaction's own write";
    store.setInt("Truck1", 1);
    store.setString("level0", "unlocked");
    EXPECT_TRUE(store.hasKey("level0"));
    EXPECT_EQ(store.value("Truck1"), std::optional<PrefValue>(1));
  });
  this->checkNowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(s.getInt("coins"), 3500);
    EXPECT_EQ(s.getInt("Truck1"), 1);
    EXPECT_EQ(s.getString("level0"), "unlocked");
  });
}

TYPED_TEST(PrefsContract, TransactionThatThrowsKeepsNoneOfItsWrites) {
  PrefStore& store = this->store();
  store.setInt("coins", 5000);
  // The exception has to reach the caller after the writes are undone. The body changes an
  // existing key and adds two new ones, because undoing means restoring 5000 in the first case and
  // removing the key in the others.
  EXPECT_THROW(store.transaction([&] {
    store.setInt("coins", 3500);
    store.setInt("Truck1", 1);
    store.setFloat("Volume", 0.25f);
    throw ActionFailed{};
  }),
               ActionFailed);
  this->checkNowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(s.getInt("coins"), 5000);
    EXPECT_FALSE(s.hasKey("Truck1"));
    EXPECT_FALSE(s.hasKey("Volume"));
  });
}

TYPED_TEST(PrefsContract, NestedTransactionsJoinTheOuterOne) {
  PrefStore& store = this->store();
  store.transaction([&] {
    store.setInt("level4", 4);
    // The inner body finds no coins yet, so it writes 0 + 750.
    store.transaction([&] { store.setInt("coins", store.getInt("coins") + 750); });
    // An inner body that throws takes back its own writes only.
    EXPECT_THROW(store.transaction([&] {
      store.setInt("coins", -1);
      store.setInt("CurrentLevel", -1);
      throw ActionFailed{};
    }),
                 ActionFailed);
    // 750, not -1 and not 0: the failed inner body is undone back to where it began, which keeps
    // the earlier inner write.
    EXPECT_EQ(store.getInt("coins"), 750);
    // The outer transaction must still accept writes after an inner one has failed, and this one
    // replaces the -1 that was taken back.
    store.setInt("CurrentLevel", 4);
  });
  this->checkNowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(s.getInt("level4"), 4);
    EXPECT_EQ(s.getInt("CurrentLevel"), 4);
    EXPECT_EQ(s.getInt("coins"), 750);
  });

  // An outer body that throws takes back what its inner transactions wrote.
  PrefStore& reopened = this->store();
  EXPECT_THROW(reopened.transaction([&] {
    // This inner transaction finishes normally, yet its 0 is not final until the outer one
    // commits. The throw on the next line undoes it, and coins go back to the 750 committed
    // earlier.
    reopened.transaction([&] { reopened.setInt("coins", 0); });
    throw ActionFailed{};
  }),
               ActionFailed);
  EXPECT_EQ(reopened.getInt("coins"), 750);
}

}  // namespace
}  // namespace engine
