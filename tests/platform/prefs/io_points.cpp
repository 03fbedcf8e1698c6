/*
 * Slips a thin layer between SQLite and the system's file access: a copy of the default VFS whose
 * open wraps each file in a `File` that forwards calls to the real one. Writes and syncs first go
 * through `ioPoint`, which counts them and can end the process on the spot; the disk-full switch
 * then makes them fail before they reach the real file. The state is a set of globals, so a forked
 * child changes its own copy and the parent never sees its counts. The layer has to be installed
 * before the store under test is opened.
 */
#include "tests/platform/prefs/io_points.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine::prefs_test {
namespace {

// Null until `installIoPointCounter` has run, which also makes it the mark that the layer is in
// place.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
int g_count = 0;
int g_killAt = 0;
bool g_diskFull = false;
long long g_slept = 0;

/// What the system's file layer answers on a full disk: the call fails with ENOSPC.
int full(int rc) {
  errno = ENOSPC;
  return rc;
}

/// Our file: the real file's state follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite passes pointers to this base, and `real` casts them back to
  // the whole `File`.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

void ioPoint() {
  ++g_count;
  // The check comes before the real call, so with `g_killAt` 3 two operations have been done and
  // the third has not. `_exit` skips destructors, so SQLite gets no chance to roll back or close
  // its files.
  if (g_killAt != 0 && g_count == g_killAt) ::_exit(kKilledAtIoPoint);
}

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
  return real(f)->pMethods->xRead(real(f), p, n, o);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  // Counted before the disk-full test, so a write that is made to fail is still a point.
  ioPoint();
  if (g_diskFull) return full(SQLITE_FULL);
  return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  // Neither counted nor failed on a full disk: only writes, syncs and growth of the shared index
  // are.
  return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  ioPoint();
  if (g_diskFull) return full(SQLITE_IOERR_FSYNC);
  return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  // Growing the shared index writes to the file system, and fails as a write does.
  if (g_diskFull && extend) return full(SQLITE_IOERR_SHMSIZE);
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), o, p);
}

// Filled by position, so the order must match `sqlite3_io_methods`. Version 3 tells SQLite that
// the shared memory methods and the fetch pair may be called.
sqlite3_io_methods g_methods = {3,
                                xClose,
                                xRead,
                                xWrite,
                                xTruncate,
                                xSync,
                                xFileSize,
                                xLock,
                                xUnlock,
                                xCheckReservedLock,
                                xFileControl,
                                xSectorSize,
                                xDeviceCharacteristics,
                                xShmMap,
                                xShmLock,
                                xShmBarrier,
                                xShmUnmap,
                                xFetch,
                                xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // The real file's state begins right behind our struct, in the extra room that `szOsFile` asks
  // for.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->base.pMethods = nullptr;
  const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // SQLite closes a file whose `pMethods` is set even when the open failed, so ours is set exactly
  // when the real layer set its own.
  if (file->real->pMethods) file->base.pMethods = &g_methods;
  return rc;
}

/// SQLite's busy handler waits through the file layer's sleep: counted, then slept for real
/// so that a lock another process drops is still seen as in a real run.
int xSleep(sqlite3_vfs*, int microseconds) {
  g_slept += microseconds;
  return g_real->xSleep(g_real, microseconds);
}

}  // namespace

void installIoPointCounter() {
  // On a second call the default VFS would be `g_vfs` itself, and `xOpen` would then forward to
  // itself without end.
  if (g_real) return;
  g_real = sqlite3_vfs_find(nullptr);
  // The copy keeps the real functions for whatever is not replaced below, such as deleting a file,
  // which therefore is not counted.
  std::memcpy(&g_vfs, g_real, sizeof g_vfs);
  g_vfs.zName = "io-points";
  // SQLite allocates this many bytes per file: with a `File` of 16 bytes and a real state of 120,
  // it must be 136.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.xOpen = xOpen;
  g_vfs.xSleep = xSleep;
  sqlite3_vfs_register(&g_vfs, 1);
}

void killAtIoPoint(int n) {
  // Starting over here keeps the I/O of opening and preparing a store out of the numbering.
  g_count = 0;
  g_killAt = n;
}

int ioPointsCounted() { return g_count; }

void setDiskFull(bool full) { g_diskFull = full; }

long long takeSleptMicroseconds() { return std::exchange(g_slept, 0); }

std::string inCountingChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    log::setEcho(false);
    installIoPointCounter();
    const std::string answer = body();
    const ssize_t written = ::write(fds[1], answer.data(), answer.size());
    ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string answer;
  char buffer[512];
  ssize_t n = 0;
  // Read to the end before waiting: a child whose answer overfills the pipe blocks until someone
  // reads, so waiting first would hang both. The loop ends only because the parent has closed its
  // own write end.
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
    answer.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return answer;
}

}  // namespace engine::prefs_test
