#pragma once
// The preference store of a web page: the whole table is one snapshot text in the browser's
// storage (one SaveSlot entry), rewritten whole by every commit, so a purchase, a completion
// or a checkpoint's payment is in the browser whole or not at all whenever the tab is
// closed or reloaded, and is there when the write returns.
//
// Reads come from the table loaded at open. The save is written only by the page that holds
// its lock: until the lock's answer comes, commits are kept in the table and written when it
// comes; a page whose save another game holds says so in one line and never writes. A
// storage the browser refuses, or a snapshot that cannot be set aside, leaves the progress to
// this page alone, with one line saying so; the game plays on.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/table_pref_store.h"
#include "platform/web/pref_snapshot.h"
#include "platform/web/save_slot.h"

namespace engine::web {

class SnapshotPrefStore final : public TablePrefStore {
 public:
  /// The entry names in the slot: the save, and the first of those a snapshot that cannot be
  /// read is set aside under ("skyhaul.prefs.unreadable.1", ".2", ...).
  static constexpr std::string_view kSaveName = "skyhaul.prefs";
  static constexpr std::string_view kAsidePrefix = "skyhaul.prefs.unreadable.";
  /// How many set-aside snapshots are kept before a new unreadable one is left in place.
  static constexpr int kMaxAside = 100;

  /// Opens the save in `slot` (which must outlive the store). `message` gets one line for the
  /// log when the progress will not outlast the page or something was set aside, else empty.
  static std::unique_ptr<SnapshotPrefStore> open(SaveSlot& slot, std::string& message);

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void transaction(const std::function<void()>& body) override;
  /// Tries once more to write a commit the browser refused; false, with one line, if it
  /// still does.
  bool saveHeld() override;

  /// To be called when the slot's lock leaves Pending: writes what was kept for it, or says
  /// the save is another game's.
  void lockSettled();

  /// Whether commits reach the slot (false once the lock is another game's or the storage
  /// was refused at open).
  bool writes() const { return mode_ == Mode::Saving; }

 private:
  enum class Mode { Saving, PageOnly };
  SnapshotPrefStore(SaveSlot& slot, PrefTable values, Mode mode);

  void set(std::string_view key, PrefValue value);
  /// Ends a commit: the whole table to the slot when this page may write it.
  void commit();

  SaveSlot& slot_;
  Mode mode_;
  int depth_ = 0;          ///< nesting of transactions under way
  bool unsaved_ = false;   ///< a commit is in the table that is not in the slot
  bool refusing_ = false;  ///< the last write was refused (said once until one works)
  bool lockAnswered_ = false;
};

}  // namespace engine::web
