#pragma once
// A preference store that lives only as long as the object: for tests, and the fallback when
// no file-backed store can be opened.

#include <functional>
#include <string_view>

#include "platform/prefs/table_pref_store.h"

namespace engine {

class MemoryPrefStore final : public TablePrefStore {
 public:
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  /// Keeps the keys as they were before `body` if it throws (at any depth).
  void transaction(const std::function<void()>& body) override;

  /// Forgets every key, as on a fresh install.
  void clear() { values_.clear(); }
};

}  // namespace engine
