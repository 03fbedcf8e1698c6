// The page's store over a fake browser storage: a commit is one whole write, a reload at any
// moment finds one commit or the one before, a second tab does not write, and a storage
// that refuses or a save that cannot be read costs the player nothing already saved.

#include "platform/web/snapshot_pref_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/platform/web/fake_save_slot.h"

namespace engine::web {
namespace {

using web_test::FakeSaveSlot;
// A std::string because it indexes slot.entries and is compared with the name recorded for each
// write.
const std::string kSave(SnapshotPrefStore::kSaveName);

// For opens that must have nothing to report: any text left in the message fails the test, yet the
// store is still returned. The store goes on using the slot after this returns, so a test declares
// the slot first and lets it outlive the store.
std::unique_ptr<SnapshotPrefStore> openQuietly(FakeSaveSlot& slot) {
  std::string message;
  auto store = SnapshotPrefStore::open(slot, message);
  EXPECT_EQ(message, "");
  return store;
}

/// The table a reload would find in `text`.
PrefTable tableIn(const std::string& text) {
  // A read holds either a table or something else, so std::get runs only after ok(). Unreadable
  // text is recorded as a failure and gives an empty table, which keeps the caller running and
  // still fails the test even where an empty table is expected.
  SnapshotRead read = readSnapshot(text);
  EXPECT_TRUE(read.ok()) << text;
  return read.ok() ? std::get<PrefTable>(read.result) : PrefTable{};
}

// The purchase as the showroom makes it: read the balance, two writes, one transaction.
void buyTruck1(PrefStore& store) {
  // There is no check of the balance: with no coins stored the read gives 0 and the purchase
  // writes -1500, a result the lock test below counts on.
  store.transaction([&] {
    store.setInt("coins", store.getInt("coins") - 1500);
    store.setInt("Truck1", 1);
  });
}

TEST(SnapshotPrefStore, EachCommitIsOneWholeWriteAndAReloadFindsOneOrTheOneBefore) {
  FakeSaveSlot slot;
  auto store = openQuietly(slot);
  store->setInt("coins", 5000);
  // Opening an empty slot writes nothing, and a set outside a transaction is a commit of its own.
  // The check is fatal because back() on an empty history is undefined.
  ASSERT_EQ(slot.history.size(), 1u);
  const PrefTable before = tableIn(slot.history.back().text);

  // The balance goes 5000 - 1500 = 3500 here, then 3500 + 750 = 4250 with the completion. Each
  // read inside a transaction has to see what the commit before it left.
  buyTruck1(*store);
  store->transaction([&] {  // a completion: three keys in one commit
    store->setInt("level3", 3);
    store->setInt("CurrentLevel", 3);
    store->setInt("coins", store->getInt("coins") + 750);
  });
  // Six values were set in all, 1 + 2 + 3, but in three commits.
  ASSERT_EQ(slot.history.size(), 3u) << "one write for each commit, none for each key";
  const PrefTable bought = tableIn(slot.history[1].text);
  EXPECT_EQ(bought, (PrefTable{{"coins", 3500}, {"Truck1", 1}}));
  EXPECT_EQ(tableIn(slot.history[2].text),
            (PrefTable{{"coins", 4250}, {"Truck1", 1}, {"level3", 3}, {"CurrentLevel", 3}}));
  EXPECT_EQ(before, (PrefTable{{"coins", 5000}}));
  for (const auto& write : slot.history) EXPECT_EQ(write.name, kSave);

  // A second store over the same slot stands for the page after a reload: it has only the stored
  // text to go by, so equal keys mean that nothing lived in the first store's memory alone.
  auto reloaded = openQuietly(slot);
  EXPECT_EQ(reloaded->getInt("coins"), 4250);
  EXPECT_EQ(reloaded->keys(), store->keys());
}

TEST(SnapshotPrefStore, ATransactionThatThrowsWritesNothing) {
  FakeSaveSlot slot;
  auto store = openQuietly(slot);
  store->setInt("coins", 5000);
  const auto writes = slot.history.size();
  // The inner transaction ends normally before the outer one throws. It must not commit by itself,
  // or Truck1 would be stored without its payment.
  EXPECT_THROW(store->transaction([&] {
    store->setInt("coins", 3500);
    store->transaction([&] { store->setInt("Truck1", 1); });
    throw std::runtime_error("purchase failed");
  }),
               std::runtime_error);
  EXPECT_EQ(slot.history.size(), writes);
  EXPECT_EQ(store->getInt("coins"), 5000);
  EXPECT_FALSE(store->hasKey("Truck1"));
  // Each write carries the whole table, so a leftover of the failed purchase would reach the
  // storage along with this unrelated key. Finding only coins 5000 and level0 shows that the
  // rollback was complete.
  store->setInt("level0", 1);
  EXPECT_EQ(tableIn(slot.entries.at(kSave)), (PrefTable{{"coins", 5000}, {"level0", 1}}));
}

TEST(SnapshotPrefStore, AnUnreadableSaveIsSetAsideUnderItsOwnNameAndAFreshOneStarts) {
  FakeSaveSlot slot;
  // The JSON stops in the middle of an object, as a save cut short would. With aside name 1
  // already taken, the store has to move on to 2 and leave the older text alone.
  slot.entries[kSave] = "{\"skyhaul-prefs\": 1, \"values\": {\"coins\": {\"int\": 75";
  slot.entries[std::string(SnapshotPrefStore::kAsidePrefix) + "1"] = "an older one";
  std::string message;
  LogCapture log;
  auto store = SnapshotPrefStore::open(slot, message);
  EXPECT_NE(message.find("cannot be read (not valid JSON"), std::string::npos) << message;
  EXPECT_NE(message.find("kept under \"skyhaul.prefs.unreadable.2\""), std::string::npos)
      << message;
  EXPECT_EQ(slot.entries.at("skyhaul.prefs.unreadable.1"), "an older one");
  EXPECT_EQ(slot.entries.at("skyhaul.prefs.unreadable.2"),
            "{\"skyhaul-prefs\": 1, \"values\": {\"coins\": {\"int\": 75");
  EXPECT_EQ(tableIn(slot.entries.at(kSave)), PrefTable{}) << "the fresh save replaces it";
  EXPECT_EQ(store->keys(), std::vector<std::string>{});
  EXPECT_EQ(log.texts(), std::vector<std::string>{}) << "the caller logs the message";

  store->setInt("coins", 100);
  std::string again;
  // The fresh save is readable, so this open has nothing to say and leaves the aside copies out of
  // it.
  EXPECT_EQ(SnapshotPrefStore::open(slot, again)->getInt("coins"), 100);
  EXPECT_EQ(again, "");
}

TEST(SnapshotPrefStore, AnUnreadableSaveThatCannotBeSetAsideIsLeftAndNothingIsWritten) {
  struct Case {
    const char* what;
    // How many more writes the slot accepts: 0 refuses the next one, -1 sets no limit.
    int writesLeft;
    bool asideFull;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"the quota is full", 0, false, "QuotaExceededError"},
      {"every aside name is taken", -1, true, "100 unreadable saves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSaveSlot slot;
    slot.entries[kSave] = "not a snapshot";
    // Fills the names 1 to kMaxAside inclusive, so the search for a free one fails. Entries are
    // set directly, not through a write, which is why the history can still be expected empty at
    // the end.
    if (c.asideFull)
      for (int n = 1; n <= SnapshotPrefStore::kMaxAside; ++n)
        slot.entries[std::string(SnapshotPrefStore::kAsidePrefix) + std::to_string(n)] = "x";
    slot.writesLeft = c.writesLeft;
    std::string message;
    auto store = SnapshotPrefStore::open(slot, message);
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find("lost when it closes"), std::string::npos) << message;
    // Writing is possible again from here, so an untouched save proves that the store itself holds
    // back, not that the quota stopped it. Overwriting would destroy the only copy of the
    // unreadable text.
    slot.writesLeft = -1;
    store->setInt("coins", 750);
    EXPECT_EQ(store->getInt("coins"), 750) << "the game plays on with the page's progress";
    EXPECT_EQ(slot.entries.at(kSave), "not a snapshot");
    EXPECT_TRUE(slot.history.empty());
    // True although nothing was stored: the loss was already announced when the store opened, so
    // there is nothing left to warn about.
    EXPECT_TRUE(store->saveHeld());
  }
}

TEST(SnapshotPrefStore, AStorageTheBrowserRefusesGivesOneLineAndAStoreForThePage) {
  FakeSaveSlot slot;
  slot.refuseReads = true;
  std::string message;
  LogCapture log;
  auto store = SnapshotPrefStore::open(slot, message);
  EXPECT_EQ(message,
            "The browser refuses to keep saved progress (SecurityError: storage is off): "
            "progress is kept in this page only and is lost when it closes");
  buyTruck1(*store);
  store->setFloat("Volume", 0.5f);
  EXPECT_EQ(store->getInt("Truck1"), 1);
  EXPECT_EQ(store->getFloat("Volume"), 0.5f);
  EXPECT_TRUE(slot.history.empty());
  // After a refused read the store stops using the slot for good and answers from memory, which is
  // why the purchase left no history.
  EXPECT_FALSE(store->writes());
  EXPECT_TRUE(store->saveHeld()) << "it has been said once";
  EXPECT_EQ(log.texts(), std::vector<std::string>{});
}

TEST(SnapshotPrefStore, AWriteTheBrowserRefusesIsSaidOnceKeptAndSavedWithALaterOne) {
  FakeSaveSlot slot;
  auto store = openQuietly(slot);
  store->setInt("coins", 100);
  LogCapture log;
  // Set after the first commit, so the storage keeps coins 100 while 200 and 300 exist only in the
  // store.
  slot.writesLeft = 0;
  store->setInt("coins", 200);
  store->setInt("coins", 300);
  EXPECT_EQ(log.count("refused to save progress (QuotaExceededError"), 1u);
  EXPECT_EQ(store->getInt("coins"), 300);
  EXPECT_EQ(tableIn(slot.entries.at(kSave)), (PrefTable{{"coins", 100}}));

  // Asking is more than a query: with a value still unsaved it answers false and logs the line
  // about the lost run.
  EXPECT_FALSE(store->saveHeld());
  EXPECT_EQ(log.count("Progress of this run is not saved"), 1u);
  EXPECT_EQ(log.count("refused to save progress"), 1u) << "the end has its own line only";

  slot.writesLeft = -1;
  // No value is set between the two calls, so it is this call that writes the waiting 300 now that
  // there is room.
  EXPECT_TRUE(store->saveHeld());
  EXPECT_EQ(tableIn(slot.entries.at(kSave)), (PrefTable{{"coins", 300}}));
}

TEST(SnapshotPrefStore, CommitsWaitForTheLockAndAreWrittenWhenItIsHeld) {
  FakeSaveSlot slot;
  slot.lockState = SaveLock::Pending;
  auto store = openQuietly(slot);
  store->setInt("Controlset", 1);
  buyTruck1(*store);
  EXPECT_TRUE(slot.history.empty());
  // While the lock is pending the two commits exist only in memory, so the answer has to be false.
  EXPECT_FALSE(store->saveHeld()) << "a run that ends before the answer saves nothing";
  slot.lockState = SaveLock::Held;
  LogCapture log;
  // The store is told here that the lock has been decided. Both waiting commits go out as one
  // write of the current table, with coins at 0 - 1500 = -1500.
  store->lockSettled();
  ASSERT_EQ(slot.history.size(), 1u);
  EXPECT_EQ(tableIn(slot.history[0].text),
            (PrefTable{{"Controlset", 1}, {"coins", -1500}, {"Truck1", 1}}));
  // A repeated call with nothing waiting must not write again.
  store->lockSettled();
  EXPECT_EQ(slot.history.size(), 1u);
  EXPECT_EQ(log.texts(), std::vector<std::string>{});
}

TEST(SnapshotPrefStore, ASaveAnotherGameHoldsIsReadSaidOnceAndNeverWritten) {
  FakeSaveSlot slot;
  // Reading does not need the lock: the saved 2000 is available while the answer is pending and
  // after another game turns out to hold it.
  slot.entries[kSave] = writeSnapshot({{"coins", 2000}});
  slot.lockState = SaveLock::Pending;
  auto store = openQuietly(slot);
  EXPECT_EQ(store->getInt("coins"), 2000);
  store->setInt("Truck0", 1);
  LogCapture log;
  slot.lockState = SaveLock::Taken;
  store->lockSettled();
  // A commit and a second notice after the refusal: neither may write, nor repeat the line already
  // logged.
  buyTruck1(*store);
  store->lockSettled();
  EXPECT_EQ(log.count("This save is in use by another running game"), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(slot.history.empty());
  EXPECT_EQ(tableIn(slot.entries.at(kSave)), (PrefTable{{"coins", 2000}}));
  EXPECT_EQ(store->getInt("Truck1"), 1) << "the page plays on with its own progress";
  EXPECT_TRUE(store->saveHeld());
}

TEST(SnapshotPrefStore, ABrowserWithoutTheLockSaysSoAndSaves) {
  FakeSaveSlot slot;
  slot.lockState = SaveLock::Unsupported;
  auto store = openQuietly(slot);
  LogCapture log;
  // Without lock support the store warns once and then writes as if it held the lock, since
  // waiting would mean never saving.
  store->lockSettled();
  store->setInt("coins", 100);
  EXPECT_EQ(log.count("cannot keep the save to one tab"), 1u);
  EXPECT_EQ(tableIn(slot.entries.at(kSave)), (PrefTable{{"coins", 100}}));
}

}  // namespace
}  // namespace engine::web
