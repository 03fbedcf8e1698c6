#include "flow/saved_progress.h"

#include <limits>

namespace SavedProgress {
namespace {
int saturatingSum(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
}  // namespace

int addCoins(int amount) {
  int sum = 0;
  engine::prefs().transaction([&] {
    sum = saturatingSum(coins(), amount);
    engine::prefs().setInt(kCoins, sum);
  });
  return sum;
}

int recordLevelCompletion(int n, bool payCoins) {
  int balance = 0;
  engine::prefs().transaction([&] {
    engine::prefs().setInt(levelKey(n), n);
    engine::prefs().setInt(kCurrentLevel, n);
    balance = payCoins ? addCoins(kLevelCompletionCoins) : coins();
  });
  return balance;
}

bool buyTruck(int index, int price) {
  bool bought = false;
  engine::prefs().transaction([&] {
    const int balance = coins();
    if (balance < price) return;
    engine::prefs().setInt(kCoins, balance - price);
    engine::prefs().setInt(truckKey(index), kTruckOwnedValue);
    bought = true;
  });
  return bought;
}

}  // namespace SavedProgress
