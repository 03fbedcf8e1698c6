#pragma once
// Direct SQLite access for tests only: crafts store files the store itself would never write
// (other schemas, foreign rows) and holds the write lock to make the store's writes fail.

#include <string>

struct sqlite3;

namespace engine::prefs_test {

/// Runs `sql` (fixed test text) on the database file at `path`, creating it if needed.
void runSql(const std::string& path, const std::string& sql);

/// Holds the write lock of the database at `path` while it lives.
class HeldWriteLock {
 public:
  explicit HeldWriteLock(const std::string& path);
  ~HeldWriteLock();
  HeldWriteLock(const HeldWriteLock&) = delete;
  HeldWriteLock& operator=(const HeldWriteLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace engine::prefs_test
