// Key names and the read-add-write of the coin balance.

#include "flow/saved_progress.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// The number follows the prefix without padding, so 4 gives "level4" and not "level04". The tests
// below write most keys as literals instead of using the class's constants, so renaming a key,
// which would orphan values already saved, makes them fail.
TEST(SavedProgressKeys, AppendTheNumberInPlainDecimal) {
  EXPECT_EQ(SavedProgress::levelKey(0), "level0");
  EXPECT_EQ(SavedProgress::levelKey(4), "level4");
  EXPECT_EQ(SavedProgress::levelKey(12), "level12");
  EXPECT_EQ(SavedProgress::levelKey(15), "level15");
  EXPECT_EQ(SavedProgress::truckKey(1), "Truck1");
}

class SavedProgressTest : public testing_support::EngineTest {};

TEST_F(SavedProgressTest, FreshStoreReadsTheDefaults) {
  EXPECT_EQ(SavedProgress::coins(*game), 0);
  EXPECT_EQ(SavedProgress::currentLevel(*game), 0);
  EXPECT_EQ(SavedProgress::truckControl(*game), 0);
  EXPECT_EQ(SavedProgress::planeControl(*game), 0);
  EXPECT_FLOAT_EQ(SavedProgress::volume(*game), 1.0f);
  EXPECT_FALSE(SavedProgress::levelCompleted(*game, 1));
  EXPECT_FALSE(SavedProgress::truckOwned(*game, 0));
}

TEST_F(SavedProgressTest, CoinsAddToTheStoredBalance) {
  store.setInt("coins", 40);
  EXPECT_EQ(SavedProgress::addCoins(*game, 750), 790);
  // A negative amount spends: 790 - 790 leaves 0. The read below defaults to -1, so a missing key
  // could not pass for a stored zero.
  EXPECT_EQ(SavedProgress::addCoins(*game, -790), 0);
  EXPECT_EQ(store.getInt("coins", -1), 0);
}

TEST_F(SavedProgressTest, OnlyTheValueOneMeansOwnedAndPresenceMeansCompleted) {
  // Ownership compares with exactly 1, so a stored 2 does not count even though the key exists.
  store.setInt("Truck1", 2);
  store.setInt("Truck2", 1);
  EXPECT_FALSE(SavedProgress::truckOwned(*game, 1));
  EXPECT_TRUE(SavedProgress::truckOwned(*game, 2));
  // A completed level is recognised by its key alone, whatever type or value it holds.
  store.setString("level15", "unlocked");
  EXPECT_TRUE(SavedProgress::levelCompleted(*game, 15));
  store.setInt("level15", 15);  // replaces the text with an int
  EXPECT_TRUE(SavedProgress::levelCompleted(*game, 15));
  EXPECT_EQ(store.getString("level15", "gone"), "gone");
}

TEST_F(SavedProgressTest, CoinsStopAtTheIntRange) {
  // 2147483000 + 750 would pass the largest int by 103, so the sum stops at 2147483647 instead of
  // wrapping to a negative balance.
  store.setInt("coins", 2147483000);
  EXPECT_EQ(SavedProgress::addCoins(*game, 750), 2147483647);
}

TEST_F(SavedProgressTest, CompletionWritesTheLevelTheCurrentLevelAndPaysWhenAsked) {
  store.setInt("coins", 100);
  store.setInt("CurrentLevel", 9);
  // A reward of 0 leaves the 100 coins alone but still records the level. CurrentLevel drops from
  // 9 to 4: it holds the level just completed, not the highest.
  EXPECT_EQ(SavedProgress::recordLevelCompletion(*game, 4, 0), 100);
  EXPECT_EQ(store.value("level4"), std::optional<engine::PrefValue>(4));
  EXPECT_EQ(store.getInt("CurrentLevel"), 4);
  EXPECT_EQ(SavedProgress::recordLevelCompletion(*game, 3, 750), 850);
  EXPECT_EQ(SavedProgress::recordLevelCompletion(*game, 3, 750), 1600) << "a replay pays again";
  store.setString("level15", "unlocked");
  SavedProgress::recordLevelCompletion(*game, 15, 750);
  EXPECT_EQ(store.value("level15"), std::optional<engine::PrefValue>(15));
  EXPECT_EQ(store.getInt("coins"), 2350);
}

TEST_F(SavedProgressTest, PurchasePaysAndOwnsOnlyWhenTheBalanceCovers) {
  store.setInt("coins", 1500);
  // One coin short: the refusal must leave both the balance and the ownership key untouched.
  EXPECT_FALSE(SavedProgress::buyTruck(*game, 2, 1501));
  EXPECT_EQ(store.getInt("coins"), 1500);
  EXPECT_FALSE(store.hasKey("Truck2"));
  // A price equal to the balance is covered, so 0 coins may remain.
  EXPECT_TRUE(SavedProgress::buyTruck(*game, 1, 1500));
  EXPECT_EQ(store.getInt("coins"), 0);
  EXPECT_TRUE(SavedProgress::truckOwned(*game, 1));
}

}  // namespace
