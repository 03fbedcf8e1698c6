/*
 * Opens its own SQLite connections beside the store under test and reports a failed open or
 * statement as a non-fatal gtest failure, so the calling test runs on.
 */
#include "tests/platform/prefs/raw_sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace engine::prefs_test {
namespace {
void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    ADD_FAILURE() << "SQL failed: " << sql << ": " << (message ? message : "?");
  }
  sqlite3_free(message);
}
}  // namespace

void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path;
  } else {
    exec(db, sql);
  }
  sqlite3_close(db);
}

HeldWriteLock::HeldWriteLock(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
  // IMMEDIATE takes the write lock at once; a plain BEGIN would leave it free until the first
  // write.
  exec(db_, "BEGIN IMMEDIATE");
}

HeldWriteLock::~HeldWriteLock() {
  exec(db_, "COMMIT");
  sqlite3_close(db_);
}

}  // namespace engine::prefs_test
