#pragma once
// The preference store kept in an SQLite file, one row per key holding the value and its type.
//
// One game per store: the file is locked for as long as the store is open, and a second
// store on the same file is refused (kSaveInUse). From then on the file is only written:
// reads are served from the table loaded at open, kept up to date by every write.
//
// Durability: every write outside a transaction, and every outermost transaction, is one
// SQLite transaction synced to disk before it returns (write-ahead log with
// synchronous=FULL), so a kill or power loss at any moment loses no write that had returned
// and keeps a transaction whole or not at all. Failures never throw: a failed read is logged
// and answers the default; a failed commit is logged, still seen by reads for the rest of
// the run, and tried again, whole, with the next commit and every half second. A commit
// waits at most a few milliseconds for a file another program has locked.
//
// A store the process may only read (the file, its folder or its mount is read-only, or the
// disk has no room for SQLite's side files) is opened read-only: its progress is shown, one
// log line says nothing will be saved and why, and writes only last the run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/folder_probe.h"
#include "platform/prefs/pref_store.h"

namespace engine {

/// The reason given when another running game holds the store.
inline constexpr std::string_view kSaveInUse = "this save is in use by another running game";

enum class OpenFailure {
  CannotOpen,  ///< no store can be kept at the path (no file name, a folder, a device, …)
  InUse,       ///< another running game holds the store
};

class SqlitePrefStore final : public PrefStore {
 public:
  /// Opens the store at `path`, creating the file and its parent folders as needed. The path
  /// is always a file: SQLite's ":memory:" is refused, and "file:" names are plain names. A
  /// file there that is not a store of exactly this schema (damaged, foreign, or holding
  /// triggers, views or other tables) is kept under a new name (never deleted), one log line
  /// says so, and a fresh store is started. Null, with the reason in `whyNot` and the kind
  /// in `failure` and nothing logged, when no store can be opened at `path`. `probe` says
  /// whether SQLite's side files can be made in the store's folder; where they cannot (a
  /// read-only folder or mount, a full disk) the store is opened read-only.
  static std::unique_ptr<SqlitePrefStore> open(const std::string& path,
                                               std::string* whyNot = nullptr,
                                               OpenFailure* failure = nullptr,
                                               const FolderProbe& probe = probeFolder);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  const std::string& path() const;
  bool readOnly() const;

  int getInt(std::string_view key, int fallback = 0) const override;
  float getFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view fallback = {}) const override;
  bool hasKey(std::string_view key) const override;
  std::optional<PrefValue> value(std::string_view key) const override;
  std::vector<std::string> keys() const override;

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void transaction(const std::function<void()>& body) override;
  bool saveHeld() override;

 private:
  struct Impl;
  explicit SqlitePrefStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// Where the game keeps its preferences: $XDG_DATA_HOME/skyhaul/prefs.sqlite, else
/// $HOME/.local/share/skyhaul/prefs.sqlite. Empty if the user has no home folder.
std::string defaultPrefsPath();

/// The SQLite store at `path`; if none can be opened there, an in-memory store that lasts for
/// this run, with one error log line. Null, with one error log line, when another running
/// game holds the store: the caller must not run on it.
std::unique_ptr<PrefStore> openPrefStore(const std::string& path);

}  // namespace engine
