/*
 * Tells from its header whether a path holds an SQLite database, and moves a file out of the way
 * together with its journals. Checking only reads; setting aside picks a name whose whole family
 * is unused, renames the main file, then its journals, then flushes the folder. One suffix list
 * decides what counts as a journal in all of these steps. No state is kept between calls, and
 * failures come back as text through `error`, which must not be null.
 */
#include "platform/prefs/store_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace engine::store_files {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kJournalSuffixes = {"-wal", "-shm", "-journal"};
// The length is given because the header's last byte is a null, at which a plain literal would
// stop after 15 characters.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr int kMaxAsideNames = 1000;

// Does not follow links, so a dangling link still counts as taken; so does a path whose status
// cannot be read.
bool exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

/// A name is free when neither it nor any journal file that would belong to it exists.
bool nameIsFree(const std::string& name) {
  if (exists(name)) return false;
  for (std::string_view suffix : kJournalSuffixes) {
    if (exists(name + std::string(suffix))) return false;
  }
  return true;
}

std::string asideName(const std::string& path, int n) {
  return n == 0 ? path + ".corrupt" : path + ".corrupt." + std::to_string(n);
}

/// Renames without ever replacing `to`; fails with EEXIST if `to` appeared meanwhile.
bool renameNoReplace(const std::string& from, const std::string& to, int* err) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS) {
    // The file system cannot refuse a replacement; `to` was checked free just before.
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  }
  *err = errno;
  return false;
}

}  // namespace

HeaderCheck checkHeader(const std::string& path, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before `ec`, which may be set for a missing file too.
  if (status.type() == fs::file_type::not_found) return HeaderCheck::Absent;
  if (ec) {
    *error = ec.message();
    return HeaderCheck::Unreadable;
  }
  if (status.type() != fs::file_type::regular) {
    *error = "not a regular file";
    return HeaderCheck::Unreadable;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the file";
    return HeaderCheck::Unreadable;
  }
  std::array<char, kSqliteMagic.size()> head{};
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const auto got = static_cast<size_t>(in.gcount());
  if (got == 0) return HeaderCheck::Absent;
  // A file shorter than 16 bytes leaves `got` short and cannot match, so it counts as foreign.
  if (std::string_view(head.data(), got) != kSqliteMagic) {
    *error = "not an SQLite database";
    return HeaderCheck::Foreign;
  }
  return HeaderCheck::Database;
}

std::optional<std::string> setAside(const std::string& path, std::string* error) {
  for (int n = 0; n < kMaxAsideNames; ++n) {
    const std::string name = asideName(path, n);
    if (!nameIsFree(name)) continue;
    int err = 0;
    if (!renameNoReplace(path, name, &err)) {
      // The name was taken after the check; try the next number.
      if (err == EEXIST) continue;
      *error = std::strerror(err);
      return std::nullopt;
    }
    for (std::string_view suffix : kJournalSuffixes) {
      const std::string journal = path + std::string(suffix);
      if (!exists(journal)) continue;
      // A journal left behind would be replayed into the fresh store.
      if (!renameNoReplace(journal, name + std::string(suffix), &err)) {
        *error = "moved the file to " + name + " but not its journal " + journal + ": " +
                 std::strerror(err);
        return std::nullopt;
      }
    }
    // The renames are sure to be on disk only once the folder is flushed.
    syncParentFolder(path);
    return name;
  }
  *error = "no free name for it";
  return std::nullopt;
}

std::vector<std::string> journalsOf(const std::string& path) {
  std::vector<std::string> out;
  for (std::string_view suffix : kJournalSuffixes) out.push_back(path + std::string(suffix));
  return out;
}

void syncParentFolder(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  // A bare file name has no parent part and lives in the working directory.
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace engine::store_files
