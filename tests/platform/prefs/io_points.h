#pragma once
// Counts SQLite's writes and syncs to files, and can end the process just before a chosen
// one: a test runs a game action in a child process and stops it at each of these points in
// turn, the moments at which a kill or a crash can cut an action short. It can also make
// every write fail as a full disk does, and counts the time SQLite spends waiting for locks.

#include <functional>
#include <string>

namespace engine::prefs_test {

/// Installs the counting file layer as SQLite's default (once per process). Stores opened
/// afterwards go through it.
void installIoPointCounter();

/// From now on, counts I/O points from 1 and calls _exit(kKilledAtIoPoint) just before
/// point `n`; 0 only counts.
void killAtIoPoint(int n);
inline constexpr int kKilledAtIoPoint = 77;

/// The points counted since the last `killAtIoPoint`.
int ioPointsCounted();

/// While on, every write, sync and growth of the shared index fails as on a full disk.
void setDiskFull(bool full);

/// The time SQLite has asked to sleep (waiting for a lock) since the last call, in
/// microseconds, whatever the clock did meanwhile.
long long takeSleptMicroseconds();

/// Runs `body` in a forked child whose SQLite goes through the counting file layer, with the
/// log's echo off; what it returns comes back through a pipe ("no pipe" when none could be
/// made). The test fails when the child does not end cleanly.
std::string inCountingChild(const std::function<std::string()>& body);

}  // namespace engine::prefs_test
