#include "platform/prefs/sqlite_pref_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/pref_value.h"
#include "platform/prefs/store_files.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 1000;

// Every SQL text below is fixed; keys and values only ever travel as bound parameters.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr std::string_view kSelectValue = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr std::string_view kSelectExists = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr std::string_view kSelectKeys = "SELECT key FROM prefs";
constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr std::string_view kFindTable =
    "SELECT (SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE), "
    "(SELECT count(*) FROM sqlite_master)";
constexpr std::string_view kTableColumns = "SELECT lower(name), upper(type), pk FROM pragma_table_info('prefs')";

/// The `kind` column: which type of value a row holds. A row of any other kind is present
/// but answers no typed read.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

/// One use of a kept statement. Resetting it at the end ends its read transaction, so no
/// call leaves the file locked or the log unable to checkpoint.
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
  ~StmtUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

/// Binds text without copying (it lives until the statement is reset). An empty view may
/// have no data pointer, which SQLite would take for NULL.
int bindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), nullptr, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* s, int index, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(s, index, *i);
  if (const float* f = std::get_if<float>(&value)) return sqlite3_bind_double(s, index, static_cast<double>(*f));
  return bindText(s, index, std::get<std::string>(value));
}

Kind kindOf(const PrefValue& value) {
  if (std::holds_alternative<int>(value)) return Kind::Int;
  if (std::holds_alternative<float>(value)) return Kind::Float;
  return Kind::Text;
}

std::string columnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  const int size = sqlite3_column_bytes(s, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

/// `text` fit for one log line: line breaks become spaces, and it is cut at a readable length.
std::string oneLine(std::string text) {
  constexpr size_t kMaxLength = 160;
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

/// The current row (kind, value) as a T, or nothing if the row holds another type.
template <typename T>
std::optional<T> decodeAs(sqlite3_stmt* s) {
  const sqlite3_int64 kind = sqlite3_column_int64(s, 0);
  const int type = sqlite3_column_type(s, 1);
  if constexpr (std::is_same_v<T, int>) {
    if (kind != static_cast<int>(Kind::Int) || type != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(s, 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  } else if constexpr (std::is_same_v<T, float>) {
    if (kind != static_cast<int>(Kind::Float)) return std::nullopt;
    // SQLite stores a NaN as NULL.
    if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
    const double v = sqlite3_column_double(s, 1);
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(v);
  } else {
    if (kind != static_cast<int>(Kind::Text) || type != SQLITE_TEXT) return std::nullopt;
    return columnText(s, 1);
  }
}

/// Why a store could not be opened: the file is no usable store (and may be set aside), or
/// the store cannot be reached at all (locked, unwritable, missing folder: leave it alone).
enum class Fault { NotAStore, CannotOpen };

struct OpenError {
  Fault fault = Fault::CannotOpen;
  std::string reason;
};

OpenError sqliteError(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const Fault fault = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Fault::NotAStore : Fault::CannotOpen;
  return {fault, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

}  // namespace

struct SqlitePrefStore::Impl {
  std::string path;
  Db db;  // declared before the statements, so it is closed after them
  Stmt selectValue;
  Stmt selectExists;
  Stmt upsert;
  /// Values whose write failed, by key. They answer reads for the rest of the run and are
  /// written again after the next successful write.
  std::map<std::string, PrefValue, std::less<>> pending;

  static std::unique_ptr<Impl> open(const std::string& path, OpenError* error);

  template <typename T>
  std::optional<T> get(std::string_view key);
  bool has(std::string_view key);
  std::vector<std::string> keys() const;
  void set(std::string_view key, PrefValue value);
  ~Impl();

 private:
  Stmt prepare(std::string_view sql, unsigned flags, int* rc) const;
  std::optional<OpenError> exec(std::string_view sql) const;
  std::optional<OpenError> checkContents() const;
  std::optional<OpenError> checkColumns() const;
  std::optional<OpenError> prepareForUse();
  bool write(std::string_view key, const PrefValue& value, std::string* error);
  void retryPending();
  void logReadFailure(std::string_view key) const;
};

std::unique_ptr<SqlitePrefStore::Impl> SqlitePrefStore::Impl::open(const std::string& path, OpenError* error) {
  if (path.empty()) {
    *error = {Fault::CannotOpen, "no path given"};
    return nullptr;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      *error = {Fault::CannotOpen, fmt::format("cannot create the folder {}: {}", folder.string(), ec.message())};
      return nullptr;
    }
  }
  std::string why;
  switch (store_files::checkHeader(path, &why)) {
    case store_files::HeaderCheck::Foreign: *error = {Fault::NotAStore, why}; return nullptr;
    case store_files::HeaderCheck::Unreadable: *error = {Fault::CannotOpen, why}; return nullptr;
    case store_files::HeaderCheck::Absent:
    case store_files::HeaderCheck::Database: break;
  }

  auto impl = std::make_unique<Impl>();
  impl->path = path;
  // A name starting "file:" could be taken for a URI with options; "./" keeps it a plain file.
  const std::string fileName = path.rfind("file:", 0) == 0 ? "./" + path : path;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(fileName.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  impl->db.reset(raw);
  if (rc != SQLITE_OK) {
    *error = {Fault::CannotOpen, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1) {
    *error = {Fault::CannotOpen, "the file is read-only"};
    return nullptr;
  }
  std::optional<OpenError> fault = impl->checkContents();
  if (!fault) fault = impl->prepareForUse();
  if (fault) {
    // Leave the file exactly as found: no checkpoint of its log into it on close.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    *error = *fault;
    return nullptr;
  }
  store_files::syncParentFolder(path);
  return impl;
}

Stmt SqlitePrefStore::Impl::prepare(std::string_view sql, unsigned flags, int* rc) const {
  sqlite3_stmt* raw = nullptr;
  *rc = sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
  return Stmt(*rc == SQLITE_OK ? raw : nullptr);
}

std::optional<OpenError> SqlitePrefStore::Impl::exec(std::string_view sql) const {
  int rc = 0;
  Stmt s = prepare(sql, 0, &rc);
  if (!s) return sqliteError(db.get(), rc);
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return sqliteError(db.get(), rc);
  return std::nullopt;
}

/// Whether the file holds a usable store: undamaged (quick_check reads every page, so damage
/// shows now rather than in a later write), and either empty or holding the prefs table.
std::optional<OpenError> SqlitePrefStore::Impl::checkContents() const {
  int rc = 0;
  {
    Stmt check = prepare("PRAGMA quick_check", 0, &rc);
    if (!check) return sqliteError(db.get(), rc);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return sqliteError(db.get(), rc);
    const std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") return OpenError{Fault::NotAStore, "damaged: " + oneLine(verdict)};
  }
  Stmt find = prepare(kFindTable, 0, &rc);
  if (!find) return sqliteError(db.get(), rc);
  rc = sqlite3_step(find.get());
  if (rc != SQLITE_ROW) return sqliteError(db.get(), rc);
  const bool hasPrefs = sqlite3_column_type(find.get(), 0) != SQLITE_NULL;
  if (!hasPrefs) {
    if (sqlite3_column_int64(find.get(), 1) == 0) return std::nullopt;  // an empty database: fresh
    return OpenError{Fault::NotAStore, "a database without a preference table"};
  }
  if (columnText(find.get(), 0) != "table") {
    return OpenError{Fault::NotAStore, "\"prefs\" is not a table"};
  }
  return checkColumns();
}

/// The prefs table must have exactly the columns key (text, the primary key), kind and value.
std::optional<OpenError> SqlitePrefStore::Impl::checkColumns() const {
  int rc = 0;
  Stmt columns = prepare(kTableColumns, 0, &rc);
  if (!columns) return sqliteError(db.get(), rc);
  bool key = false, kind = false, value = false, other = false;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const std::string name = columnText(columns.get(), 0);
    const std::string type = columnText(columns.get(), 1);
    const sqlite3_int64 pk = sqlite3_column_int64(columns.get(), 2);
    if (name == "key" && type == "TEXT" && pk == 1) {
      key = true;
    } else if (name == "kind" && pk == 0) {
      kind = true;
    } else if (name == "value" && pk == 0) {
      value = true;
    } else {
      other = true;
    }
  }
  if (rc != SQLITE_DONE) return sqliteError(db.get(), rc);
  if (!key || !kind || !value || other) {
    return OpenError{Fault::NotAStore, "the preference table has other columns than key, kind and value"};
  }
  return std::nullopt;
}

/// Sets the durability mode, creates the table if needed and prepares the kept statements.
std::optional<OpenError> SqlitePrefStore::Impl::prepareForUse() {
  int rc = 0;
  {
    Stmt wal = prepare("PRAGMA journal_mode=WAL", 0, &rc);
    if (!wal) return sqliteError(db.get(), rc);
    rc = sqlite3_step(wal.get());
    if (rc != SQLITE_ROW) return sqliteError(db.get(), rc);
    // Some file systems cannot share the log's index; a rollback journal is as durable.
    if (columnText(wal.get(), 0) != "wal") {
      wal.reset();
      if (auto e = exec("PRAGMA journal_mode=DELETE")) return e;
    }
  }
  if (auto e = exec("PRAGMA synchronous=FULL")) return e;
  if (auto e = exec(kCreateTable)) return e;
  for (auto [stmt, sql] : {std::pair{&selectValue, kSelectValue}, std::pair{&selectExists, kSelectExists},
                           std::pair{&upsert, kUpsert}}) {
    *stmt = prepare(sql, SQLITE_PREPARE_PERSISTENT, &rc);
    if (!*stmt) return sqliteError(db.get(), rc);
  }
  return std::nullopt;
}

/// The row's value in whichever of the three types it holds; nothing for a foreign row.
std::optional<PrefValue> decodeValue(sqlite3_stmt* s) {
  if (auto v = decodeAs<int>(s)) return PrefValue(*v);
  if (auto v = decodeAs<float>(s)) return PrefValue(*v);
  if (auto v = decodeAs<std::string>(s)) return PrefValue(std::move(*v));
  return std::nullopt;
}

// T is int, float, std::string, or PrefValue for the value in whatever type it holds.
template <typename T>
std::optional<T> SqlitePrefStore::Impl::get(std::string_view key) {
  if (auto it = pending.find(key); it != pending.end()) {
    if constexpr (std::is_same_v<T, PrefValue>) {
      return it->second;
    } else {
      const T* v = std::get_if<T>(&it->second);
      return v ? std::optional<T>(*v) : std::nullopt;
    }
  }
  sqlite3_stmt* s = selectValue.get();
  StmtUse use(s);
  int rc = bindText(s, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if constexpr (std::is_same_v<T, PrefValue>) {
      return decodeValue(s);
    } else {
      return decodeAs<T>(s);
    }
  }
  if (rc != SQLITE_DONE) logReadFailure(key);
  return std::nullopt;
}

bool SqlitePrefStore::Impl::has(std::string_view key) {
  if (pending.find(key) != pending.end()) return true;
  sqlite3_stmt* s = selectExists.get();
  StmtUse use(s);
  int rc = bindText(s, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) logReadFailure(key);
  return false;
}

std::vector<std::string> SqlitePrefStore::Impl::keys() const {
  std::set<std::string, std::less<>> found;
  for (const auto& entry : pending) found.insert(entry.first);
  int rc = 0;
  Stmt s = prepare(kSelectKeys, 0, &rc);
  if (s) {
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
      if (sqlite3_column_type(s.get(), 0) == SQLITE_TEXT) found.insert(columnText(s.get(), 0));
  }
  if (rc != SQLITE_DONE)
    log::error(fmt::format("Preference store {}: listing the keys failed ({})", path, sqlite3_errmsg(db.get())));
  return {found.begin(), found.end()};
}

void SqlitePrefStore::Impl::set(std::string_view key, PrefValue value) {
  std::string error;
  if (write(key, value, &error)) {
    if (auto it = pending.find(key); it != pending.end()) pending.erase(it);
    retryPending();
    return;
  }
  log::error(fmt::format("Preference store {}: writing \"{}\" failed ({}); the value holds for this run "
                         "and is written again with the next write",
                         path, key, error));
  pending.insert_or_assign(std::string(key), std::move(value));
}

/// One autocommit statement: when it returns done, the row is synced to disk.
bool SqlitePrefStore::Impl::write(std::string_view key, const PrefValue& value, std::string* error) {
  sqlite3_stmt* s = upsert.get();
  StmtUse use(s);
  int rc = bindText(s, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(kindOf(value)));
  if (rc == SQLITE_OK) rc = bindValue(s, 3, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return true;
  *error = sqlite3_errmsg(db.get());
  return false;
}

void SqlitePrefStore::Impl::retryPending() {
  std::string error;
  for (auto it = pending.begin(); it != pending.end();) {
    if (!write(it->first, it->second, &error)) return;  // already logged when it first failed
    it = pending.erase(it);
  }
}

void SqlitePrefStore::Impl::logReadFailure(std::string_view key) const {
  log::error(fmt::format("Preference store {}: reading \"{}\" failed ({}); using the default", path, key,
                         sqlite3_errmsg(db.get())));
}

SqlitePrefStore::Impl::~Impl() {
  if (pending.empty() || !upsert) return;
  retryPending();
  if (!pending.empty()) {
    log::error(fmt::format("Preference store {}: {} value(s) could not be saved", path, pending.size()));
  }
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& path, std::string* whyNot) {
  OpenError error;
  if (auto impl = Impl::open(path, &error)) return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(std::move(impl)));
  std::string reason = error.reason;
  if (error.fault == Fault::NotAStore) {
    std::string moveError;
    const std::optional<std::string> aside = store_files::setAside(path, &moveError);
    if (!aside) {
      reason = fmt::format("{}; it could not be set aside: {}", error.reason, moveError);
    } else if (auto fresh = Impl::open(path, &error)) {
      log::error(fmt::format("Preference store {} is not readable ({}); kept it as {} and started a fresh store",
                             path, reason, *aside));
      return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(std::move(fresh)));
    } else {
      reason = fmt::format("{}; kept it as {}, but a fresh store failed too: {}", reason, *aside, error.reason);
    }
  }
  if (whyNot) *whyNot = reason;
  return nullptr;
}

SqlitePrefStore::SqlitePrefStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePrefStore::~SqlitePrefStore() = default;

const std::string& SqlitePrefStore::path() const { return impl_->path; }

int SqlitePrefStore::getInt(std::string_view key, int fallback) const {
  return impl_->get<int>(key).value_or(fallback);
}
float SqlitePrefStore::getFloat(std::string_view key, float fallback) const {
  return impl_->get<float>(key).value_or(fallback);
}
std::string SqlitePrefStore::getString(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> v = impl_->get<std::string>(key);
  return v ? std::move(*v) : std::string(fallback);
}
bool SqlitePrefStore::hasKey(std::string_view key) const { return impl_->has(key); }
std::optional<PrefValue> SqlitePrefStore::value(std::string_view key) const {
  return impl_->get<PrefValue>(key);
}
std::vector<std::string> SqlitePrefStore::keys() const { return impl_->keys(); }

void SqlitePrefStore::setInt(std::string_view key, int value) { impl_->set(key, value); }
void SqlitePrefStore::setFloat(std::string_view key, float value) { impl_->set(key, value); }
void SqlitePrefStore::setString(std::string_view key, std::string_view value) {
  impl_->set(key, std::string(value));
}

}  // namespace engine
