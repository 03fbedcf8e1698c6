#pragma once
// The files of a preference store on disk: the main file and the journal files SQLite keeps
// beside it ("-wal", "-shm", "-journal"). A journal always belongs to the main file whose name
// it extends, so the files move together or not at all.

#include <optional>
#include <string>
#include <vector>

namespace engine::store_files {

enum class HeaderCheck {
  Absent,     ///< no file, or an empty one: a fresh store can be started in its place
  Database,   ///< starts with the SQLite file header
  Foreign,    ///< has content that is not an SQLite database
  Unreadable  ///< exists but cannot be read (the reason is in `error`)
};

/// Looks at the first bytes of `path` without opening it as a database, so that a short
/// foreign file is never mistaken for an empty database and overwritten.
HeaderCheck checkHeader(const std::string& path, std::string* error);

/// Renames `path` and its journal files to the first free name of `path`.corrupt,
/// `path`.corrupt.1, `path`.corrupt.2, … and returns that name. Never deletes and never
/// replaces a file. Null, with the reason in `error`, if the main file could not be moved.
std::optional<std::string> setAside(const std::string& path, std::string* error);

/// The journal files that belong to the store at `path` (whether they exist or not).
std::vector<std::string> journalsOf(const std::string& path);

/// Flushes the folder holding `path`, so that files created or renamed in it survive a power
/// loss. Best effort: failures are ignored.
void syncParentFolder(const std::string& path);

}  // namespace engine::store_files
