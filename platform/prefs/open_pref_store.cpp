/*
 * Chooses where preferences are kept and opens the store there. When the file cannot be opened, a
 * store in memory takes its place so that the run can go on, except when the file is in use, which
 * yields no store at all.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace engine {

std::string defaultPrefsPath() {
  const std::filesystem::path inData = std::filesystem::path("skyhaul") / "prefs.sqlite";
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules ask.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // An empty value fails this test too and falls through to HOME.
  if (dataHome && dataHome[0] == '/') return (std::filesystem::path(dataHome) / inData).string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0')
    return (std::filesystem::path(home) / ".local" / "share" / inData).string();
  // Empty means there is no default place; openPrefStore calls this function again to pick its
  // hint from that.
  return {};
}

std::unique_ptr<PrefStore> openPrefStore(const std::string& path) {
  std::string whyNot;
  OpenFailure failure = OpenFailure::CannotOpen;
  if (auto store = SqlitePrefStore::open(path, &whyNot, &failure)) return store;
  // Callers must check for null: this is the one failure that gets no replacement in memory.
  if (failure == OpenFailure::InUse) {
    log::error(kSaveInUse);
    return nullptr;
  }
  // An empty path comes from a user with no home folder, or an empty --prefs.
  const std::string hint = !path.empty() ? std::string()
                           : defaultPrefsPath().empty()
                               ? ". Neither XDG_DATA_HOME nor HOME is set, so there is no default "
                                 "place for it: name its file with --prefs PATH"
                               : ": name its file with --prefs PATH";
  log::error(
      fmt::format("Preference store {} could not be opened ({}); progress is kept in memory for "
                  "this run only{}",
                  path.empty() ? "(no path)" : path, whyNot, hint));
  return std::make_unique<MemoryPrefStore>();
}

}  // namespace engine
