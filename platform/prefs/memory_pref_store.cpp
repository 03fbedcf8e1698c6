#include "platform/prefs/memory_pref_store.h"

#include <utility>

namespace engine {

void MemoryPrefStore::setInt(std::string_view key, int value) { put(key, value); }
void MemoryPrefStore::setFloat(std::string_view key, float value) { put(key, value); }
void MemoryPrefStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

void MemoryPrefStore::transaction(const std::function<void()>& body) {
  // The table is a handful of keys: a copy is the simplest exact undo.
  auto before = values_;
  try {
    body();
  } catch (...) {
    values_ = std::move(before);
    throw;
  }
}

}  // namespace engine
