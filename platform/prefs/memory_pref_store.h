#pragma once
// A preference store that lives only as long as the object: for tests, and the fallback when
// no file-backed store can be opened.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_value.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
 public:
  int getInt(std::string_view key, int fallback = 0) const override;
  float getFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view fallback = {}) const override;
  bool hasKey(std::string_view key) const override;
  std::optional<PrefValue> value(std::string_view key) const override;
  std::vector<std::string> keys() const override;

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  /// Keeps the keys as they were before `body` if it throws (at any depth).
  void transaction(const std::function<void()>& body) override;

  /// Forgets every key, as on a fresh install.
  void clear() { values_.clear(); }

 private:
  /// The value stored under `key` if it holds a T, else null.
  template <typename T>
  const T* find(std::string_view key) const;
  void set(std::string_view key, PrefValue value);

  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace engine
