/*
 * Changes coins, levels and truck ownership inside store transactions, so the values that belong
 * together are written together.
 */
#include "flow/saved_progress.h"

#include <limits>

namespace SavedProgress {
namespace {
int saturatingSum(int a, int b) {
  // The wider type holds the true sum: 2147483600 + 100 stops at 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
}  // namespace

int addCoins(engine::Engine& e, int amount) {
  engine::PrefStore& store = engine::prefs(e);
  int sum = 0;
  store.transaction([&] {
    sum = saturatingSum(coins(e), amount);
    store.setInt(kCoins, sum);
  });
  return sum;
}

int recordLevelCompletion(engine::Engine& e, int n, int reward) {
  engine::PrefStore& store = engine::prefs(e);
  int balance = 0;
  store.transaction([&] {
    store.setInt(levelKey(n), n);
    store.setInt(kCurrentLevel, n);
    // addCoins opens its own transaction inside this one.
    balance = reward != 0 ? addCoins(e, reward) : coins(e);
  });
  return balance;
}

bool buyTruck(engine::Engine& e, int index, int price) {
  engine::PrefStore& store = engine::prefs(e);
  bool bought = false;
  store.transaction([&] {
    const int balance = coins(e);
    // Leaves only the lambda: nothing is written and bought stays false. A balance equal to the
    // price is enough.
    if (balance < price) return;
    store.setInt(kCoins, balance - price);
    store.setInt(truckKey(index), kTruckOwnedValue);
    bought = true;
  });
  return bought;
}

}  // namespace SavedProgress
