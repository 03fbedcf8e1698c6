#pragma once
// The reads of a preference store whose keys live in a table in memory, shared by the
// in-memory store and the browser's snapshot store; each store says what a write and a
// transaction do beyond putting the value in the table.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_value.h"

namespace engine {

/// Every key and its value, in byte order of the keys.
using PrefTable = std::map<std::string, PrefValue, std::less<>>;

class TablePrefStore : public PrefStore {
 public:
  int getInt(std::string_view key, int fallback = 0) const final;
  float getFloat(std::string_view key, float fallback = 0.0f) const final;
  std::string getString(std::string_view key, std::string_view fallback = {}) const final;
  bool hasKey(std::string_view key) const final;
  std::optional<PrefValue> value(std::string_view key) const final;
  std::vector<std::string> keys() const final;

 protected:
  explicit TablePrefStore(PrefTable values = {}) : values_(std::move(values)) {}
  /// Puts `value` under `key`, replacing whatever value and type it held.
  void put(std::string_view key, PrefValue value);

  PrefTable values_;

 private:
  /// The value stored under `key` if it holds a T, else null.
  template <typename T>
  const T* find(std::string_view key) const;
};

}  // namespace engine
