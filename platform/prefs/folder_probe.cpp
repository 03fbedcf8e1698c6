/*
 * Reports the free space of a folder's file system and why files cannot be made there, asking the
 * mount first and the folder's permissions second.
 */
#include "platform/prefs/folder_probe.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

FolderRoom probeFolder(const std::string& folder) {
  // An empty folder means the current directory, since the system calls fail on an empty path.
  const std::string at = folder.empty() ? std::string(".") : folder;
  FolderRoom room;
  struct statvfs info {};
  if (::statvfs(at.c_str(), &info) != 0) {
    room.freeBytes = std::numeric_limits<std::uint64_t>::max();
    return room;
  }
  // The superuser may also fill the blocks kept back for it.
  const std::uint64_t blocks = ::geteuid() == 0 ? info.f_bfree : info.f_bavail;
  // Block counts are in units of f_frsize: 1000 blocks of 4096 bytes give 4096000.
  room.freeBytes = blocks * info.f_frsize;
  if ((info.f_flag & ST_RDONLY) != 0) {
    room.notWritable = "it is on a read-only mount";
  } else if (::access(at.c_str(), W_OK | X_OK) != 0) {
    room.notWritable =
        errno == EROFS ? std::string("it is on a read-only mount")
                       : "its folder cannot be written (" + std::string(std::strerror(errno)) + ")";
  }
  return room;
}

}  // namespace engine
