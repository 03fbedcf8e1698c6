#include "platform/prefs/memory_pref_store.h"

#include <utility>

namespace engine {

template <typename T>
const T* MemoryPrefStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryPrefStore::set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

int MemoryPrefStore::getInt(std::string_view key, int fallback) const {
  const int* v = find<int>(key);
  return v ? *v : fallback;
}

float MemoryPrefStore::getFloat(std::string_view key, float fallback) const {
  const float* v = find<float>(key);
  return v ? *v : fallback;
}

std::string MemoryPrefStore::getString(std::string_view key, std::string_view fallback) const {
  const std::string* v = find<std::string>(key);
  return v ? *v : std::string(fallback);
}

bool MemoryPrefStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::optional<PrefValue> MemoryPrefStore::value(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::nullopt : std::optional<PrefValue>(it->second);
}

std::vector<std::string> MemoryPrefStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

void MemoryPrefStore::setInt(std::string_view key, int value) { set(key, value); }
void MemoryPrefStore::setFloat(std::string_view key, float value) { set(key, value); }
void MemoryPrefStore::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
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
