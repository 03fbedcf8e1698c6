#pragma once
// The key/value preference store: ints, floats and texts by case-sensitive key.
// Reads and writes are immediate; a write replaces the key's value and its type. Reading a
// key as another type than it holds returns the default, as reading a missing key does.
// A game action that writes several keys, or reads a key and writes it back, runs inside
// `transaction`, so that it is kept whole or not at all.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_value.h"

namespace engine {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  /// The key's value in the type it was written with; nothing for a missing key (or a row
  /// the store cannot read). For tools and tests: the game reads by type.
  virtual std::optional<PrefValue> value(std::string_view key) const = 0;
  /// Every stored key, in byte order. For tools and tests, as `value`.
  virtual std::vector<std::string> keys() const = 0;

  /// Each write is durable when it returns (for stores backed by a file).
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  /// Runs `body`; the writes it makes commit together and are durable when this returns.
  /// If `body` throws, none of its writes is kept and the exception goes on. Reads inside
  /// `body` see its own writes. Nested calls join the outer transaction.
  virtual void transaction(const std::function<void()>& body) = 0;

  /// At the end of a run: writes values whose commit had to be held (the file was locked
  /// or full), waiting for the file no longer than any write does. False, with one log line, when
  /// some written value is not saved. Stores that keep nothing on disk have nothing to save.
  virtual bool saveHeld() { return true; }
};

class Engine;

/// The store the game reads and writes, kept by each engine: the one installed with
/// setPrefs (the executable's file-backed store), else an in-memory store of the engine's
/// own, fresh with every engine.
PrefStore& prefs(Engine& engine);
/// Installs `store` as the engine's store (not owned; it must outlive its use by the
/// engine). Null goes back to the engine's own in-memory store.
void setPrefs(Engine& engine, PrefStore* store);

}  // namespace engine
