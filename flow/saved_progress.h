#pragma once
// The keys of the saved progress, built in one place, with the defaults the game reads
// them with. Numbered keys append the number in plain decimal ("level12", "Truck1"). The
// readers take the engine whose store holds the progress (engine::prefs).

#include <string>

#include "platform/prefs/pref_store.h"

namespace engine {
class Engine;
}

namespace SavedProgress {

inline constexpr const char* kCoins = "coins";                // int, default 0
inline constexpr const char* kCurrentLevel = "CurrentLevel";  // int, default 0
inline constexpr const char* kLevel = "level";                // int: level last chosen
inline constexpr const char* kTruckControl = "TruckControl";  // int 0..2, default 0
inline constexpr const char* kPlaneControl = "PlaneControl";  // int 0..1, default 0
inline constexpr const char* kControlset = "Controlset";      // int first-run marker, default 0
inline constexpr const char* kVolume = "Volume";              // float, default 1.0
inline constexpr const char* kUnlocked = "unlocked";          // value of "level0" / "level15"

inline constexpr int kCoinsDefault = 0;
inline constexpr int kCurrentLevelDefault = 0;
inline constexpr int kTruckControlDefault = 0;
inline constexpr int kPlaneControlDefault = 0;
inline constexpr int kControlsetDefault = 0;
inline constexpr float kVolumeDefault = 1.0f;
inline constexpr int kTruckOwnedValue = 1;  // "TruckN" holds this when truck N is owned

/// "level" followed by n: present once level n has been completed (n = 1..15); "level0"
/// is always present once the carousel has been shown.
inline std::string levelKey(int n) { return std::string(kLevel) + std::to_string(n); }
/// "Truck" followed by the showroom index (0..2).
inline std::string truckKey(int index) { return "Truck" + std::to_string(index); }

inline int coins(engine::Engine& e) { return engine::prefs(e).getInt(kCoins, kCoinsDefault); }
/// Reads the balance, adds `amount` and writes the sum back, in one transaction; returns the
/// new balance. The sum stops at the int range rather than wrapping.
int addCoins(engine::Engine& e, int amount);
/// The completion of level `n`, in one transaction: "level"+n := n, "CurrentLevel" := n,
/// then "coins" += `reward` when it is not 0. Returns the balance after it.
int recordLevelCompletion(engine::Engine& e, int n, int reward);
/// The purchase of truck `index` for `price`, in one transaction: when the stored balance
/// covers the price, "coins" -= price and "Truck"+index := 1. True when bought.
bool buyTruck(engine::Engine& e, int index, int price);
inline bool levelCompleted(engine::Engine& e, int n) {
  return engine::prefs(e).hasKey(levelKey(n));
}
inline bool truckOwned(engine::Engine& e, int index) {
  return engine::prefs(e).getInt(truckKey(index), 0) == kTruckOwnedValue;
}
inline int currentLevel(engine::Engine& e) {
  return engine::prefs(e).getInt(kCurrentLevel, kCurrentLevelDefault);
}
inline int truckControl(engine::Engine& e) {
  return engine::prefs(e).getInt(kTruckControl, kTruckControlDefault);
}
inline int planeControl(engine::Engine& e) {
  return engine::prefs(e).getInt(kPlaneControl, kPlaneControlDefault);
}
inline float volume(engine::Engine& e) {
  return engine::prefs(e).getFloat(kVolume, kVolumeDefault);
}

}  // namespace SavedProgress
