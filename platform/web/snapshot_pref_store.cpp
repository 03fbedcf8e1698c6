/*
 * Keeps the preference table in memory and writes it whole to the slot after each change or
 * outermost transaction. open() loads the table and picks the mode; the setters mark it unsaved
 * and call commit(), which writes if the mode and the lock allow. While the lock is pending the
 * changes wait in the table until lockSettled() commits them. unsaved_ is cleared only by a
 * successful write, so a refused one is carried by the next commit.
 */
#include "platform/web/snapshot_pref_store.h"

#include <utility>

#include "platform/core/log.h"

namespace engine::web {
namespace {
constexpr const char* kPageOnly = "progress is kept in this page only and is lost when it closes";

/// Sets an unreadable snapshot aside under the first free name; the name, or nothing (with
/// `why`) when the slot refused or every name is taken.
std::optional<std::string> setAside(SaveSlot& slot, const std::string& text, std::string& why) {
  for (int n = 1; n <= SnapshotPrefStore::kMaxAside; ++n) {
    std::string name = std::string(SnapshotPrefStore::kAsidePrefix) + std::to_string(n);
    // Each name is read before it is written, so a snapshot set aside earlier is not overwritten.
    const SaveSlot::Read there = slot.read(name);
    // A refusal leaves it unknown whether the name is free, so the search stops.
    if (there.status == SaveSlot::Read::Status::Refused) {
      why = there.text;
      return std::nullopt;
    }
    if (there.status == SaveSlot::Read::Status::Found) continue;
    if (auto refused = slot.write(name, text)) {
      why = *refused;
      return std::nullopt;
    }
    return name;
  }
  why = std::to_string(SnapshotPrefStore::kMaxAside) + " unreadable saves are set aside already";
  return std::nullopt;
}
}  // namespace

std::unique_ptr<SnapshotPrefStore> SnapshotPrefStore::open(SaveSlot& slot, std::string& message) {
  message.clear();
  const std::string saveName(kSaveName);
  const SaveSlot::Read read = slot.read(saveName);
  // The constructor is private, so std::make_unique could not call it.
  auto make = [&](PrefTable values, Mode mode) {
    return std::unique_ptr<SnapshotPrefStore>(new SnapshotPrefStore(slot, std::move(values), mode));
  };
  if (read.status == SaveSlot::Read::Status::Refused) {
    message = "The browser refuses to keep saved progress (" + read.text + "): " + kPageOnly;
    return make({}, Mode::PageOnly);
  }
  // No entry yet is the normal first run: an empty table and no message.
  if (read.status == SaveSlot::Read::Status::Missing) return make({}, Mode::Saving);
  SnapshotRead snapshot = readSnapshot(read.text);
  if (snapshot.ok()) return make(std::get<PrefTable>(std::move(snapshot.result)), Mode::Saving);

  const std::string& unreadable = std::get<std::string>(snapshot.result);
  std::string why;
  const std::optional<std::string> aside = setAside(slot, read.text, why);
  // With no copy made, page-only mode keeps later commits from replacing the unreadable text.
  if (!aside) {
    message = "The saved progress in \"" + saveName + "\" cannot be read (" + unreadable +
              ") and cannot be set aside (" + why + "): it is left as it is, and " + kPageOnly;
    return make({}, Mode::PageOnly);
  }
  message = "The saved progress in \"" + saveName + "\" cannot be read (" + unreadable +
            "): it is kept under \"" + *aside + "\" and a fresh save starts";
  std::unique_ptr<SnapshotPrefStore> store = make({}, Mode::Saving);
  // Must be set before commit(), which returns at once when nothing is unsaved.
  store->unsaved_ = true;  // the fresh save replaces the unreadable one as soon as it may
  store->commit();
  return store;
}

SnapshotPrefStore::SnapshotPrefStore(SaveSlot& slot, PrefTable values, Mode mode)
    : TablePrefStore(std::move(values)), slot_(slot), mode_(mode) {}

void SnapshotPrefStore::setInt(std::string_view key, int value) { set(key, value); }
void SnapshotPrefStore::setFloat(std::string_view key, float value) { set(key, value); }
void SnapshotPrefStore::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void SnapshotPrefStore::set(std::string_view key, PrefValue value) {
  put(key, std::move(value));
  unsaved_ = true;
  // Inside a transaction the write is left to the outermost one.
  if (depth_ == 0) commit();
}

void SnapshotPrefStore::transaction(const std::function<void()>& body) {
  // The table is a handful of keys: a copy is the simplest exact undo.
  PrefTable before = values_;
  // Restored with the table, so a change that was already waiting before the body still counts as
  // unsaved after a throw.
  const bool unsavedBefore = unsaved_;
  ++depth_;
  try {
    body();
  } catch (...) {
    // The depth must drop before the rethrow, or later changes would look nested and not be
    // written.
    --depth_;
    values_ = std::move(before);
    unsaved_ = unsavedBefore;
    throw;
  }
  --depth_;
  // An inner transaction going from depth 2 to 1 writes nothing; its changes go out with the outer
  // one's.
  if (depth_ == 0) commit();
}

void SnapshotPrefStore::commit() {
  if (!unsaved_ || mode_ != Mode::Saving) return;
  const SaveLock lock = slot_.lock();
  if (lock == SaveLock::Pending) return;  // written when the answer comes
  if (lock == SaveLock::Taken) {
    // Switches to page-only mode and gives the warning, if the call from outside has not come yet.
    lockSettled();
    return;
  }
  if (auto refused = slot_.write(kSaveName, writeSnapshot(values_))) {
    // One warning covers a run of refusals; a write that works arms it again.
    if (!refusing_)
      log::warning("The browser refused to save progress (" + *refused +
                   "): it is kept in this page and saved again with the next change");
    refusing_ = true;
    return;
  }
  refusing_ = false;
  unsaved_ = false;
}

void SnapshotPrefStore::lockSettled() {
  const SaveLock lock = slot_.lock();
  // Both commit() and the slot's owner can get here, so the answer is acted on once.
  if (lock == SaveLock::Pending || lockAnswered_ || mode_ != Mode::Saving) return;
  lockAnswered_ = true;
  if (lock == SaveLock::Taken) {
    mode_ = Mode::PageOnly;
    log::warning(
        "This save is in use by another running game (another tab or window): this page does "
        "not write it, and its " +
        std::string(kPageOnly));
    return;
  }
  if (lock == SaveLock::Unsupported)
    log::info(
        "This browser cannot keep the save to one tab: a game in another tab on it would "
        "write over this one's progress");
  commit();
}

bool SnapshotPrefStore::saveHeld() {
  // In page-only mode this is true as well: the loss was already reported by open() or
  // lockSettled().
  if (mode_ != Mode::Saving || !unsaved_) return true;
  if (slot_.lock() == SaveLock::Pending) {
    log::warning(std::string("Progress is not saved: the browser never said whether this page "
                             "may write the save, and ") +
                 kPageOnly);
    return false;
  }
  // Setting the flag silences the warning inside commit().
  refusing_ = true;  // the end of the run gets a line of its own
  commit();
  // commit() returns nothing, so unsaved_ tells whether the write went through.
  if (!unsaved_) return true;
  log::warning("Progress of this run is not saved: the browser refused to write it");
  return false;
}

}  // namespace engine::web
