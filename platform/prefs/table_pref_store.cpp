/*
 * Answers typed reads from one in-memory map and gives derived stores a single way to write into
 * it. Typed getters go through find, which treats a value of another type like a missing key.
 */
#include "platform/prefs/table_pref_store.h"

#include <utility>

namespace engine {

// No conversion is made: a key holding the int 3 gives getFloat its fallback, while hasKey still
// says true.
template <typename T>
const T* TablePrefStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// Looks up by view first, so a string is built only for a new key.
void TablePrefStore::put(std::string_view key, PrefValue value) {
  const auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

int TablePrefStore::getInt(std::string_view key, int fallback) const {
  const int* v = find<int>(key);
  return v ? *v : fallback;
}

float TablePrefStore::getFloat(std::string_view key, float fallback) const {
  const float* v = find<float>(key);
  return v ? *v : fallback;
}

std::string TablePrefStore::getString(std::string_view key, std::string_view fallback) const {
  const std::string* v = find<std::string>(key);
  return v ? *v : std::string(fallback);
}

bool TablePrefStore::hasKey(std::string_view key) const { return values_.contains(key); }

std::optional<PrefValue> TablePrefStore::value(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::nullopt : std::optional<PrefValue>(it->second);
}

std::vector<std::string> TablePrefStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

}  // namespace engine
