#pragma once
// The preference store kept in an SQLite file, one row per key holding the value and its type.
//
// Durability: every write is one autocommit statement synced to disk before it returns
// (write-ahead log with synchronous=FULL), so a kill or power loss at any moment loses no
// write that had returned. Failures never throw: a failed read is logged and answers the
// default; a failed write is logged, still seen by reads for the rest of the run, and tried
// again with the next write.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_store.h"

namespace engine {

class SqlitePrefStore final : public PrefStore {
 public:
  /// Opens the store at `path`, creating the file and its parent folders as needed. A file
  /// there that is not a usable store is kept under a new name (never deleted), one log line
  /// says so, and a fresh store is started. Null, with the reason in `whyNot` and nothing
  /// logged, when no store can be opened at `path`.
  static std::unique_ptr<SqlitePrefStore> open(const std::string& path, std::string* whyNot = nullptr);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  const std::string& path() const;

  int getInt(std::string_view key, int fallback = 0) const override;
  float getFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view fallback = {}) const override;
  bool hasKey(std::string_view key) const override;
  std::optional<PrefValue> value(std::string_view key) const override;
  std::vector<std::string> keys() const override;

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;

 private:
  struct Impl;
  explicit SqlitePrefStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// Where the game keeps its preferences: $XDG_DATA_HOME/skyhaul/prefs.sqlite, else
/// $HOME/.local/share/skyhaul/prefs.sqlite. Empty if the user has no home folder.
std::string defaultPrefsPath();

/// The SQLite store at `path`; if none can be opened there, an in-memory store that lasts for
/// this run, with one error log line.
std::unique_ptr<PrefStore> openPrefStore(const std::string& path);

}  // namespace engine
