#pragma once
// What a store needs of the folder it lives in. SQLite keeps its "-wal" and "-shm" files
// beside the store file, so a store can only be written where files can be made and there
// is room for them; elsewhere it can still be read and shown.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct FolderRoom {
  /// Why no file can be made in the folder (a read-only mount, no permission); empty when
  /// files can be made there.
  std::string notWritable;
  /// Bytes this process may still fill on the folder's file system.
  std::uint64_t freeBytes = 0;
};

/// Asks about the folder a store lives in; tests stand in for the file system with their own.
using FolderProbe = std::function<FolderRoom(const std::string& folder)>;

/// The file system's answer. A folder it cannot look at is taken as writable with room: the
/// open itself then finds out and names the reason.
FolderRoom probeFolder(const std::string& folder);

/// Room the side files take when they are made: the "-shm" index (32 KiB) and a first
/// commit's pages in the "-wal" log.
inline constexpr std::uint64_t kSideFilesRoom = 48 * 1024;

}  // namespace engine
