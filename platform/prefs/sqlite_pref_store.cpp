#include "platform/prefs/sqlite_pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/folder_probe.h"
#include "platform/prefs/pref_value.h"
#include "platform/prefs/store_files.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Opening may wait for another program's short write; a commit waits at most a few
// milliseconds and is otherwise held and retried, so that no frame stalls on the file. The
// last attempt at the run's end waits no longer: by then the values have been tried every
// half second, and a game closing a second late on a file another program keeps locked
// would stall where the player sees it.
constexpr int kOpenWaitMs = 1000;
constexpr int kCommitWaitMs = 3;
constexpr auto kRetryEvery = std::chrono::milliseconds(500);

// Every SQL text below is fixed; keys and values only ever travel as bound parameters.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr std::string_view kSelectAll = "SELECT kind, value, key FROM prefs";
constexpr std::string_view kUpsert =
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
// IMMEDIATE takes the write lock at the start, so a transaction never fails half-way for
// want of it.
constexpr std::string_view kBegin = "BEGIN IMMEDIATE";
constexpr std::string_view kCommit = "COMMIT";
constexpr std::string_view kRollback = "ROLLBACK";
// The whole schema: the store's own file holds the prefs table, its key index and nothing
// else. A trigger, view or other object could change what a write does.
constexpr std::string_view kSchema = "SELECT type, name, tbl_name FROM sqlite_master";
constexpr std::string_view kTableColumns =
    "SELECT lower(name), upper(type), pk, hidden FROM pragma_table_xinfo('prefs')";
constexpr std::string_view kTableName = "prefs";
constexpr std::string_view kKeyIndexName = "sqlite_autoindex_prefs_1";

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

/// One use of a kept statement. Resetting it at the end ends its transaction part, so no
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

/// The store file held open with an exclusive advisory lock (flock, which SQLite's own
/// byte-range locks do not touch) for as long as one game uses it.
class GameLock {
 public:
  GameLock() = default;
  ~GameLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  GameLock(const GameLock&) = delete;
  GameLock& operator=(const GameLock&) = delete;
  void adopt(int fd) { fd_ = fd; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

/// Binds text without copying (it lives until the statement is reset). An empty view may
/// have no data pointer, which SQLite would take for NULL.
int bindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), nullptr,
                             SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* s, int index, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(s, index, *i);
  if (const float* f = std::get_if<float>(&value))
    return sqlite3_bind_double(s, index, static_cast<double>(*f));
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
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return std::nullopt;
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

/// The row's value in whichever of the three types it holds; nothing for a foreign row.
std::optional<PrefValue> decodeValue(sqlite3_stmt* s) {
  if (auto v = decodeAs<int>(s)) return PrefValue(*v);
  if (auto v = decodeAs<float>(s)) return PrefValue(*v);
  if (auto v = decodeAs<std::string>(s)) return PrefValue(std::move(*v));
  return std::nullopt;
}

/// Why a store could not be opened: the file is no usable store (and may be set aside), the
/// store cannot be reached at all (locked, unwritable, missing folder: leave it alone), or
/// another game holds it.
enum class Fault { NotAStore, CannotOpen, InUse };

struct OpenError {
  Fault fault = Fault::CannotOpen;
  std::string reason;
  int sqliteCode = SQLITE_OK;  ///< SQLite's result code, when SQLite gave the reason
};

/// SQLite's message, with the system's own words for an I/O failure: "disk I/O error" alone
/// does not tell a full disk from a failing one.
std::string sqliteMessage(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const bool io = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
  const int systemError = db && io ? sqlite3_system_errno(db) : 0;
  if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) {
    return systemError == EDQUOT ? "the disk is full: the user's disk quota is used up"
                                 : "the disk is full: no space left on the device";
  }
  std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (systemError != 0) message += fmt::format(" ({})", std::strerror(systemError));
  return message;
}

OpenError sqliteError(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const Fault fault =
      primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Fault::NotAStore : Fault::CannotOpen;
  return {fault, sqliteMessage(db, rc), rc};
}

/// SQLite's log beside the store: the store's own name with this added.
constexpr std::string_view kLogSuffix = "-wal";
/// The longest name SQLite gives a file beside the store: its rollback journal, used while a
/// fresh store is made and where the log cannot be kept.
constexpr std::string_view kLongestSuffix = "-journal";

/// The longest file name the file system under `folder` allows; the folder need not exist yet.
size_t longestName(std::filesystem::path folder) {
  if (folder.empty()) folder = ".";
  std::error_code ec;
  while (!std::filesystem::exists(folder, ec) && folder.has_relative_path())
    folder = folder.parent_path();
  const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

/// A store's name must leave room for the names of SQLite's files beside it: a name SQLite
/// cannot extend would make a file that can never hold a store.
std::optional<OpenError> checkNameLength(const std::string& path) {
  const std::filesystem::path asPath(path);
  const size_t length = asPath.filename().native().size();
  const size_t longest = longestName(asPath.parent_path());
  if (length + kLongestSuffix.size() <= longest) return std::nullopt;
  if (length > longest) {
    return OpenError{
        Fault::CannotOpen,
        fmt::format("the file name is too long: {} characters, and names here end at {}", length,
                    longest)};
  }
  return OpenError{
      Fault::CannotOpen,
      fmt::format(
          "the file name is too long: {} characters, and SQLite keeps its log and journal beside "
          "the store under the same name with \"{}\" or \"{}\" added, which must fit in {}; use "
          "a name of at most {} characters",
          length, kLogSuffix, kLongestSuffix, longest, longest - kLongestSuffix.size())};
}

/// The kinds of name SQLite gives a meaning of its own, and places that are no file.
std::optional<OpenError> checkPathKind(const std::string& path) {
  if (path.empty()) return OpenError{Fault::CannotOpen, "no path given"};
  if (path == ":memory:") {
    return OpenError{Fault::CannotOpen,
                     "\":memory:\" is no file: give the path of a file to keep progress in"};
  }
  if (auto tooLong = checkNameLength(path)) return tooLong;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) return OpenError{Fault::CannotOpen, ec.message()};
  if (status.type() == std::filesystem::file_type::directory)
    return OpenError{Fault::CannotOpen, "it is a folder"};
  if (status.type() != std::filesystem::file_type::regular) {
    return OpenError{Fault::CannotOpen, "it is a device, pipe or socket, not a file"};
  }
  return std::nullopt;
}

/// The name handed to SQLite: a relative path gets "./" so that no name ("file:…",
/// ":memory:…") is read as anything but a file.
std::string sqliteFileName(const std::string& path) { return path[0] == '/' ? path : "./" + path; }

/// The store as an SQLite URI with `query`: every byte of the path other than letters,
/// digits and "/-._~" is percent-encoded, so that no "?", "#" or "%" in it is read as part of
/// the URI.
std::string sqliteUri(const std::string& path, std::string_view query) {
  const std::string name = sqliteFileName(path);
  // "file://" and an empty authority before an absolute path, so that "//x" stays a path.
  std::string uri = name[0] == '/' ? "file://" : "file:";
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += c;
    } else {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

bool pathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

struct SqlitePrefStore::Impl {
  using Values = std::map<std::string, PrefValue, std::less<>>;
  /// Every key of the store; a row this store cannot read is present with no value.
  using Rows = std::map<std::string, std::optional<PrefValue>, std::less<>>;

  std::string path;
  bool readOnly = false;
  /// Why the store is only read (the file, its folder, its mount or the disk), for the line
  /// that says progress will not be saved.
  std::string readOnlyWhy;
  // Declared before the database, so it is released after it is closed: closing any
  // descriptor of the file drops the process's fcntl locks on it, SQLite's among them.
  GameLock lock;
  Db db;  // declared before the statements, so it is closed after them
  Stmt upsert;
  Stmt begin;
  Stmt commit;
  Stmt rollback;
  /// What reads answer: the file's rows as loaded at open, with every write since applied.
  Rows rows;
  /// Values written but not yet committed to the file (it was locked, or full). They answer
  /// reads through `rows` and are written again, in one transaction, with the next commit.
  Values pending;
  Clock::time_point nextRetry{};
  /// The writes of the open transaction, and how deep it is nested (0: none open).
  Rows inTransaction;
  int depth = 0;

  static std::unique_ptr<Impl> open(const std::string& path, const FolderProbe& probe,
                                    OpenError* error);

  template <typename T>
  std::optional<T> get(std::string_view key);
  bool has(std::string_view key);
  std::vector<std::string> keys() const;
  void set(std::string_view key, PrefValue value);
  void transaction(const std::function<void()>& body);
  bool saveHeld();
  ~Impl();

 private:
  std::optional<OpenError> lockFile();
  std::optional<OpenError> openDatabase();
  std::optional<OpenError> openConnection(const std::string& name, int flags);
  Stmt prepare(std::string_view sql, unsigned flags, int* rc) const;
  std::optional<OpenError> exec(std::string_view sql) const;
  std::optional<OpenError> checkContents(bool* fresh) const;
  std::optional<OpenError> checkSchema(bool* fresh) const;
  std::optional<OpenError> checkColumns() const;
  std::optional<OpenError> prepareForUse(bool fresh);
  std::optional<OpenError> loadRows();
  /// The row a read answers: the open transaction's write, else the store's row.
  const std::optional<PrefValue>* find(std::string_view key) const;
  /// Applies `writes` and commits them together with the pending values; if that cannot
  /// be done now they all stay pending.
  void commitWrites(Rows writes);
  void retryIfDue();
  bool writePending(std::string* error);
  bool step(sqlite3_stmt* s) const;
  bool write(std::string_view key, const PrefValue& value, std::string* error);
};

std::unique_ptr<SqlitePrefStore::Impl> SqlitePrefStore::Impl::open(const std::string& path,
                                                                   const FolderProbe& probe,
                                                                   OpenError* error) {
  if (auto fault = checkPathKind(path)) {
    *error = *fault;
    return nullptr;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      *error = {Fault::CannotOpen,
                fmt::format("cannot create the folder {}: {}", folder.string(), ec.message())};
      return nullptr;
    }
  }
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  // Writing needs SQLite's side files beside the store. Where they cannot be made, the
  // store is only read: its progress is still shown.
  if (!pathExists(path + std::string(kLogSuffix)) || !pathExists(path + "-shm")) {
    const FolderRoom room = probe(folder.string());
    if (!room.notWritable.empty()) {
      impl->readOnlyWhy = room.notWritable;
    } else if (room.freeBytes < kSideFilesRoom) {
      impl->readOnlyWhy = fmt::format(
          "the disk is full: {} KiB free, too little for SQLite's -wal and -shm files "
          "beside it",
          room.freeBytes / 1024);
    }
    impl->readOnly = !impl->readOnlyWhy.empty();
  }
  std::optional<OpenError> fault = impl->lockFile();
  if (!fault) {
    std::string why;
    switch (store_files::checkHeader(path, &why)) {
      case store_files::HeaderCheck::Foreign: fault = OpenError{Fault::NotAStore, why}; break;
      case store_files::HeaderCheck::Unreadable: fault = OpenError{Fault::CannotOpen, why}; break;
      case store_files::HeaderCheck::Absent:
      case store_files::HeaderCheck::Database: break;
    }
  }
  if (!fault) fault = impl->openDatabase();
  if (fault) {
    // Leave the file exactly as found: no checkpoint of its log into it on close.
    if (impl->db)
      sqlite3_db_config(impl->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1,
                        static_cast<int*>(nullptr));
    *error = *fault;
    return nullptr;
  }
  if (!impl->readOnly) store_files::syncParentFolder(path);
  return impl;
}

/// Opens (creating) the file and takes the game's lock on it. A file the process may only
/// read is opened read-only. Non-blocking, so a pipe put in its place meanwhile cannot hang.
std::optional<OpenError> SqlitePrefStore::Impl::lockFile() {
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = -1;
  if (!readOnly) {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      readOnly = true;
      readOnlyWhy = errno == EROFS ? "it is on a read-only mount" : "the file is read-only";
    }
  }
  if (readOnly) {
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == ENOENT) {
      return OpenError{
          Fault::CannotOpen,
          fmt::format("there is no store there yet, and none can be made: {}", readOnlyWhy)};
    }
  }
  if (fd < 0) return OpenError{Fault::CannotOpen, std::strerror(errno)};
  lock.adopt(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return OpenError{Fault::CannotOpen, std::strerror(errno)};
  if (!S_ISREG(info.st_mode)) return OpenError{Fault::CannotOpen, "it is not a regular file"};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return OpenError{Fault::InUse, std::string(kSaveInUse)};
    return OpenError{Fault::CannotOpen, fmt::format("cannot lock it: {}", std::strerror(errno))};
  }
  return std::nullopt;
}

/// A store only read is opened through a URI: "mode=ro" reads its log through the log's
/// index when both are there; a WAL store whose index is missing and cannot be made is read
/// as "immutable", the one way SQLite opens it without the index. That never makes a file,
/// and misses nothing when there is no log.
std::optional<OpenError> SqlitePrefStore::Impl::openDatabase() {
  if (!readOnly)
    return openConnection(sqliteFileName(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  constexpr int kReadOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  const bool logThere = pathExists(path + std::string(kLogSuffix));
  if (!logThere) return openConnection(sqliteUri(path, "immutable=1"), kReadOnly);
  std::optional<OpenError> fault = openConnection(sqliteUri(path, "mode=ro"), kReadOnly);
  const int primary = fault ? fault->sqliteCode & 0xff : SQLITE_OK;
  if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_IOERR)
    return fault;
  rows.clear();
  db.reset();
  return openConnection(sqliteUri(path, "immutable=1"), kReadOnly);
}

std::optional<OpenError> SqlitePrefStore::Impl::openConnection(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db.reset(raw);
  if (rc != SQLITE_OK) return OpenError{Fault::CannotOpen, sqliteMessage(raw, rc), rc};
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kOpenWaitMs);
  if (!readOnly && sqlite3_db_readonly(raw, "main") == 1) {
    readOnly = true;
    readOnlyWhy = "SQLite can only read it";
  }
  bool fresh = false;
  if (auto fault = checkContents(&fresh)) return fault;
  if (readOnly && fresh) {
    return OpenError{Fault::CannotOpen,
                     fmt::format("it holds no store yet, and none can be made: {}", readOnlyWhy)};
  }
  if (auto fault = prepareForUse(fresh)) return fault;
  if (auto fault = loadRows()) return fault;
  sqlite3_busy_timeout(raw, kCommitWaitMs);
  return std::nullopt;
}

Stmt SqlitePrefStore::Impl::prepare(std::string_view sql, unsigned flags, int* rc) const {
  sqlite3_stmt* raw = nullptr;
  *rc =
      sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
  return Stmt(*rc == SQLITE_OK ? raw : nullptr);
}

std::optional<OpenError> SqlitePrefStore::Impl::exec(std::string_view sql) const {
  int rc = 0;
  Stmt s = prepare(sql, 0, &rc);
  if (!s) return sqliteError(db.get(), rc);
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {}
  if (rc != SQLITE_DONE) return sqliteError(db.get(), rc);
  return std::nullopt;
}

/// Whether the file holds a usable store: undamaged (quick_check reads every page, so damage
/// shows now rather than in a later write), and either empty (`fresh`) or holding exactly
/// the store's own schema.
std::optional<OpenError> SqlitePrefStore::Impl::checkContents(bool* fresh) const {
  int rc = 0;
  Stmt check = prepare("PRAGMA quick_check", 0, &rc);
  if (!check) return sqliteError(db.get(), rc);
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return sqliteError(db.get(), rc);
  const std::string verdict = columnText(check.get(), 0);
  if (verdict != "ok") return OpenError{Fault::NotAStore, "damaged: " + oneLine(verdict)};
  check.reset();
  return checkSchema(fresh);
}

std::optional<OpenError> SqlitePrefStore::Impl::checkSchema(bool* fresh) const {
  int rc = 0;
  Stmt schema = prepare(kSchema, 0, &rc);
  if (!schema) return sqliteError(db.get(), rc);
  bool table = false;
  int objects = 0;
  while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
    ++objects;
    const std::string type = columnText(schema.get(), 0);
    const std::string name = columnText(schema.get(), 1);
    const std::string of = columnText(schema.get(), 2);
    if (type == "table" && name == kTableName) {
      table = true;
    } else if (!(type == "index" && name == kKeyIndexName && of == kTableName)) {
      return OpenError{
          Fault::NotAStore,
          oneLine(fmt::format("it holds the {} \"{}\", which is no part of a store", type, name))};
    }
  }
  if (rc != SQLITE_DONE) return sqliteError(db.get(), rc);
  *fresh = objects == 0;
  if (*fresh) return std::nullopt;
  if (!table) return OpenError{Fault::NotAStore, "a database without a preference table"};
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
    const sqlite3_int64 hidden = sqlite3_column_int64(columns.get(), 3);
    if (hidden != 0) {
      other = true;
    } else if (name == "key" && type == "TEXT" && pk == 1) {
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
    return OpenError{Fault::NotAStore,
                     "the preference table has other columns than key, kind and value"};
  }
  return std::nullopt;
}

/// Sets the durability mode, creates the table in a fresh file and prepares the kept
/// statements. A read-only store only reads.
std::optional<OpenError> SqlitePrefStore::Impl::prepareForUse(bool fresh) {
  if (readOnly) return std::nullopt;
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
  if (fresh) {
    if (auto e = exec(kCreateTable)) return e;
  }
  for (auto [stmt, sql] : {std::pair{&upsert, kUpsert}, std::pair{&begin, kBegin},
                           std::pair{&commit, kCommit}, std::pair{&rollback, kRollback}}) {
    *stmt = prepare(sql, SQLITE_PREPARE_PERSISTENT, &rc);
    if (!*stmt) return sqliteError(db.get(), rc);
  }
  return std::nullopt;
}

/// Reads the whole table into `rows`: from now on this game is the store's only user, so
/// the file is written but never read again.
std::optional<OpenError> SqlitePrefStore::Impl::loadRows() {
  int rc = 0;
  Stmt all = prepare(kSelectAll, 0, &rc);
  if (!all) return sqliteError(db.get(), rc);
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    rows.insert_or_assign(columnText(all.get(), 2), decodeValue(all.get()));
  }
  if (rc != SQLITE_DONE) return sqliteError(db.get(), rc);
  return std::nullopt;
}

const std::optional<PrefValue>* SqlitePrefStore::Impl::find(std::string_view key) const {
  if (depth > 0) {
    if (auto it = inTransaction.find(key); it != inTransaction.end()) return &it->second;
  }
  auto it = rows.find(key);
  return it == rows.end() ? nullptr : &it->second;
}

// T is int, float, std::string, or PrefValue for the value in whatever type it holds.
template <typename T>
std::optional<T> SqlitePrefStore::Impl::get(std::string_view key) {
  retryIfDue();
  const std::optional<PrefValue>* row = find(key);
  if (!row || !*row) return std::nullopt;
  if constexpr (std::is_same_v<T, PrefValue>) {
    return **row;
  } else {
    const T* v = std::get_if<T>(&**row);
    return v ? std::optional<T>(*v) : std::nullopt;
  }
}

bool SqlitePrefStore::Impl::has(std::string_view key) { return find(key) != nullptr; }

std::vector<std::string> SqlitePrefStore::Impl::keys() const {
  std::vector<std::string> out;
  out.reserve(rows.size() + (depth > 0 ? inTransaction.size() : 0));
  for (const auto& row : rows) out.push_back(row.first);
  if (depth > 0) {
    for (const auto& row : inTransaction)
      if (!rows.contains(row.first)) out.push_back(row.first);
    std::sort(out.begin(), out.end());
  }
  return out;
}

void SqlitePrefStore::Impl::set(std::string_view key, PrefValue value) {
  if (depth > 0) {
    inTransaction.insert_or_assign(std::string(key), std::move(value));
    return;
  }
  Rows one;
  one.emplace(std::string(key), std::move(value));
  commitWrites(std::move(one));
}

void SqlitePrefStore::Impl::transaction(const std::function<void()>& body) {
  // A nested body that throws takes back only its own writes.
  Rows before = depth > 0 ? inTransaction : Rows();
  ++depth;
  try {
    body();
  } catch (...) {
    --depth;
    inTransaction = std::move(before);
    throw;
  }
  if (--depth > 0) return;
  commitWrites(std::exchange(inTransaction, {}));
}

void SqlitePrefStore::Impl::commitWrites(Rows writes) {
  const bool wasHolding = !pending.empty();
  for (auto& [key, value] : writes) {
    pending.insert_or_assign(key, *value);
    rows.insert_or_assign(key, std::move(value));
  }
  if (readOnly) return;  // said once at open
  std::string error;
  if (writePending(&error)) {
    if (wasHolding) log::info(fmt::format("Preference store {}: the held values are saved", path));
    return;
  }
  nextRetry = Clock::now() + kRetryEvery;
  if (wasHolding) return;  // logged when the values first could not be written
  std::string keys;
  for (const auto& entry : writes)
    keys += fmt::format("{}\"{}\"", keys.empty() ? "" : ", ", entry.first);
  log::error(
      fmt::format("Preference store {}: writing {} failed ({}); held for this run and "
                  "written again with the next write",
                  path, keys, error));
}

/// Held values are tried again now and then even when nothing new is written, without
/// waiting for the file, so that they reach it soon after it is free.
void SqlitePrefStore::Impl::retryIfDue() {
  if (pending.empty() || readOnly || depth > 0 || Clock::now() < nextRetry) return;
  sqlite3_busy_timeout(db.get(), 0);
  std::string error;
  const bool saved = writePending(&error);
  sqlite3_busy_timeout(db.get(), kCommitWaitMs);
  if (saved) {
    log::info(fmt::format("Preference store {}: the held values are saved", path));
  } else {
    nextRetry = Clock::now() + kRetryEvery;
  }
}

bool SqlitePrefStore::Impl::step(sqlite3_stmt* s) const {
  StmtUse use(s);
  return sqlite3_step(s) == SQLITE_DONE;
}

/// All pending values in one transaction: when it returns true, they are synced to disk.
bool SqlitePrefStore::Impl::writePending(std::string* error) {
  if (!step(begin.get())) {
    *error = sqliteMessage(db.get(), sqlite3_extended_errcode(db.get()));
    return false;
  }
  for (const auto& [key, value] : pending) {
    if (!write(key, value, error)) {
      step(rollback.get());
      return false;
    }
  }
  if (!step(commit.get())) {
    *error = sqliteMessage(db.get(), sqlite3_extended_errcode(db.get()));
    step(rollback.get());
    return false;
  }
  pending.clear();
  return true;
}

bool SqlitePrefStore::Impl::write(std::string_view key, const PrefValue& value,
                                  std::string* error) {
  sqlite3_stmt* s = upsert.get();
  StmtUse use(s);
  int rc = bindText(s, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(kindOf(value)));
  if (rc == SQLITE_OK) rc = bindValue(s, 3, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return true;
  *error = sqliteMessage(db.get(), rc);
  return false;
}

bool SqlitePrefStore::Impl::saveHeld() {
  if (pending.empty()) return true;
  if (!readOnly && upsert) {
    std::string error;
    if (writePending(&error)) return true;
  }
  log::error(
      fmt::format("Preference store {}: {} value(s) could not be saved", path, pending.size()));
  pending.clear();  // reported once; the rows still answer reads
  return false;
}

SqlitePrefStore::Impl::~Impl() {
  if (db) saveHeld();
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& path, std::string* whyNot,
                                                       OpenFailure* failure,
                                                       const FolderProbe& probe) {
  OpenError error;
  auto opened = [&](std::unique_ptr<Impl> impl) {
    if (impl->readOnly) {
      log::error(
          fmt::format("Preference store {} is read-only: the saved progress is shown, but progress "
                      "will not be saved ({})",
                      path, impl->readOnlyWhy));
    }
    return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(std::move(impl)));
  };
  if (auto impl = Impl::open(path, probe, &error)) return opened(std::move(impl));
  std::string reason = error.reason;
  if (error.fault == Fault::NotAStore) {
    std::string moveError;
    const std::optional<std::string> aside = store_files::setAside(path, &moveError);
    if (!aside) {
      reason = fmt::format("{}; it could not be set aside: {}", error.reason, moveError);
    } else if (auto fresh = Impl::open(path, probe, &error)) {
      log::error(fmt::format(
          "Preference store {} is not readable ({}); kept it as {} and started a fresh store", path,
          reason, *aside));
      return opened(std::move(fresh));
    } else {
      reason = fmt::format("{}; kept it as {}, but a fresh store failed too: {}", reason, *aside,
                           error.reason);
    }
  }
  if (whyNot) *whyNot = reason;
  if (failure)
    *failure = error.fault == Fault::InUse ? OpenFailure::InUse : OpenFailure::CannotOpen;
  return nullptr;
}

SqlitePrefStore::SqlitePrefStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePrefStore::~SqlitePrefStore() = default;

const std::string& SqlitePrefStore::path() const { return impl_->path; }
bool SqlitePrefStore::readOnly() const { return impl_->readOnly; }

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
void SqlitePrefStore::transaction(const std::function<void()>& body) { impl_->transaction(body); }
bool SqlitePrefStore::saveHeld() { return impl_->saveHeld(); }

}  // namespace engine
