#include "engine/prefs/PreferenceDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceFiles.h"

namespace {
constexpr int OPEN_BUSY_MS = 2000;  // another process may briefly hold the file while we open it
constexpr size_t SHAPE_QUOTE_CHARS = 160;
// The value column has no declared type so SQLite keeps each value in the class it was bound with.
const char* const CREATE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
// CREATE_SQL as CheckSchema describes a table.
const char* const EXPECTED_SHAPE = "key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value; WITHOUT ROWID";
const char* const UPSERT_SQL =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Only what SQLite itself calls not a database or corrupt is damage; anything else may be a healthy
// file in a place it cannot be used from.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The file as a URI path: everything but unreserved characters and slashes percent-encoded.
std::string UriPath(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  const std::string text = (ec ? file : full).string();
  static const char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(st, column)))
              : std::string();
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

PreferenceDatabase::~PreferenceDatabase() { Close(); }

void PreferenceDatabase::Close() {
  if (upsert) sqlite3_finalize(upsert);
  upsert = nullptr;
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

bool PreferenceDatabase::Open(const std::filesystem::path& file, std::vector<PrefEntry>& rows) {
  Close();
  const std::string name = "'" + file.string() + "'";
  std::error_code ec;
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
  auto unusable = [&](const PreferenceFiles::Problem& problem, bool leftAsFound) {
    std::string text = "Preference store: cannot save to " + name + ": " + problem.what + ". To keep your progress, " +
                       problem.advice + ". ";
    text += existed && leftAsFound ? "Nothing there is moved or changed; the game" : "The game";
    text += rows.empty() ? " goes on in memory only, and progress made now will not be saved"
                         : " goes on with the " + std::to_string(rows.size()) +
                               (rows.size() == 1 ? " value" : " values") +
                               " read from it, in memory only: progress made now will not be saved";
    Log::Error(text);
    return false;
  };

  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  const std::string inTheWay = PreferenceFiles::InTheWay(file);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return unusable({inTheWay, "move it out of the way"}, true);
  }
  std::string why;
  // Something in the place of a log file: never write, but the values may still be read.
  OpenResult result = inTheWay.empty() ? TryOpen(file, rows, Access::ReadWrite, why) : OpenResult::Unusable;
  if (result == OpenResult::Ok) return true;
  if (result == OpenResult::Unusable) {
    PreferenceFiles::Problem problem = PreferenceFiles::Diagnose(file, why, lastErrno);
    rows.clear();
    result = ReadWithoutWriting(file, rows, !inTheWay.empty(), why);
    if (result != OpenResult::Damaged) return unusable(problem, true);
  }

  rows.clear();
  std::string aside, moveError;
  if (!PreferenceFiles::SetAside(file, aside, moveError)) {
    Log::Error("Preference store: " + name + " is damaged (" + why + ") and could not be moved aside (" + moveError +
               "); the game goes on in memory only, and progress made now will not be saved");
    return false;
  }
  Log::Error("Preference store: " + name + " is damaged (" + why + "); moved it to '" + aside +
             "' and started a fresh store");
  result = TryOpen(file, rows, Access::ReadWrite, why);
  if (result == OpenResult::Ok) return true;
  rows.clear();
  return unusable(PreferenceFiles::Diagnose(file, why, lastErrno), false);
}

PreferenceDatabase::OpenResult PreferenceDatabase::ReadWithoutWriting(const std::filesystem::path& file,
                                                                       std::vector<PrefEntry>& rows,
                                                                       bool immutableOnly, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return OpenResult::Unusable;
  // Read-only first, so the latest writes in the log count; immutable, which touches nothing beside the
  // file, when not even that is allowed here or something is in the way of the log.
  OpenResult result = immutableOnly ? OpenResult::Unusable : TryOpen(file, rows, Access::ReadOnly, why);
  if (result == OpenResult::Unusable) {
    rows.clear();
    result = TryOpen(file, rows, Access::Immutable, why);
  }
  if (result != OpenResult::Ok) rows.clear();
  Close();
  // Logs that reading made are given the owner's write access, or they would block the next start's saves.
  PreferenceFiles::RepairModes(file, false);
  return result;
}

PreferenceDatabase::OpenResult PreferenceDatabase::Fail(int rc, std::string& why) {
  why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  lastErrno = db ? sqlite3_system_errno(db) : 0;
  Close();
  return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
}

PreferenceDatabase::OpenResult PreferenceDatabase::TryOpen(const std::filesystem::path& file,
                                                           std::vector<PrefEntry>& rows, Access access,
                                                           std::string& why) {
  Close();
  lastErrno = 0;
  const bool writing = access == Access::ReadWrite;
  if (writing && !PreferenceFiles::MakePrivate(file)) {
    lastErrno = errno;
    why = "cannot create it";
    return OpenResult::Unusable;
  }
  std::string uri = "file:" + UriPath(file);
  if (access == Access::ReadOnly) uri += "?mode=ro";
  if (access == Access::Immutable) uri += "?mode=ro&immutable=1";
  const int flags = SQLITE_OPEN_URI | (writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
  int rc = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, why);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, OPEN_BUSY_MS);
  // Until the file is accepted, closing must not fold its log into it: a damaged file goes aside as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Checked before anything is written, so a damaged file is set aside exactly as it was found.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  std::string answer = rc == SQLITE_ROW ? ColumnText(check, 0) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return Fail(rc, why);
  if (answer != "ok") {
    why = "integrity check failed: " + Log::Quote(answer, SHAPE_QUOTE_CHARS);
    Close();
    return OpenResult::Damaged;
  }
  bool empty = false;
  OpenResult schema = CheckSchema(empty, why);
  if (schema != OpenResult::Ok) {
    Close();
    return schema;
  }
  if (writing) {
    OpenResult ready = PrepareForWriting(why);
    if (ready != OpenResult::Ok) return ready;
  } else if (empty) {
    return OpenResult::Ok;  // nothing stored yet, and no table to read
  }
  if (!ReadRows(rows, why)) return Fail(sqlite3_errcode(db), why);
  if (!writing) return OpenResult::Ok;
  rc = sqlite3_prepare_v3(db, UPSERT_SQL, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, why);
  // A frame never waits on the disk: a busy file fails the commit, which is retried next frame.
  sqlite3_busy_timeout(db, 0);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

PreferenceDatabase::OpenResult PreferenceDatabase::PrepareForWriting(std::string& why) {
  if (sqlite3_db_readonly(db, "main") == 1) {
    lastErrno = EACCES;
    Close();
    why = "the file can only be read";
    return OpenResult::Unusable;
  }
  // WAL keeps every commit atomic; NORMAL sync survives a killed process (the OS already holds the
  // written log), and only a power cut can lose the last few commits, never half of one.
  std::string mode, pageText;
  int rc = QueryText("PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK && Upper(mode) != "WAL") {
    why = "it cannot keep a write-ahead log beside it";
    Close();
    return OpenResult::Unusable;
  }
  if (rc == SQLITE_OK) rc = QueryText("PRAGMA page_size", pageText);
  if (rc != SQLITE_OK) return Fail(rc, why);
  // A small log: a nearly full disk is not filled by it, and the file is brought up to date often.
  const int pageSize = std::max(512, std::atoi(pageText.c_str()));
  const std::string checkpoint = "PRAGMA wal_autocheckpoint=" + std::to_string(std::max(1, LOG_LIMIT_BYTES / pageSize));
  const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(LOG_LIMIT_BYTES);
  for (const char* sql : {"PRAGMA synchronous=NORMAL", checkpoint.c_str(), limit.c_str(), CREATE_SQL}) {
    rc = Exec(sql, why);
    if (rc != SQLITE_OK) return Fail(rc, why);
  }
  // Reading works with a log that cannot be written (a folder in its way, a read-only index): try a write.
  std::string probeWhy;
  sqlite3_busy_timeout(db, 0);  // a busy file is writable, just not this instant
  rc = Exec("BEGIN IMMEDIATE", probeWhy);
  if (rc == SQLITE_OK) rc = Exec("COMMIT", probeWhy);
  sqlite3_busy_timeout(db, OPEN_BUSY_MS);
  if ((rc & 0xff) == SQLITE_BUSY) {
    if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK", probeWhy);
    return OpenResult::Ok;  // another writer for now; the commits retry
  }
  if (rc != SQLITE_OK) return Fail(rc, why);
  return OpenResult::Ok;
}

PreferenceDatabase::OpenResult PreferenceDatabase::CheckSchema(bool& empty, std::string& why) {
  empty = false;
  sqlite3_stmt* st = nullptr;
  auto failed = [&](int rc) {
    sqlite3_finalize(st);
    why = sqlite3_errmsg(db);
    lastErrno = sqlite3_system_errno(db);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  };
  int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  if (rc != SQLITE_ROW) return failed(rc);
  const int objects = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);

  rc = sqlite3_prepare_v2(db, "SELECT type, wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'",
                          -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  rc = sqlite3_step(st);
  if (rc == SQLITE_DONE) {
    sqlite3_finalize(st);
    empty = objects == 0;
    if (empty) return OpenResult::Ok;  // a new, empty file: the table is created next
    why = "wrong schema: the file holds other tables and no preference table";
    return OpenResult::Damaged;
  }
  if (rc != SQLITE_ROW) return failed(rc);
  const std::string kind = ColumnText(st, 0);
  std::string options = sqlite3_column_int(st, 1) ? "; WITHOUT ROWID" : "";
  if (sqlite3_column_int(st, 2)) options += "; STRICT";
  sqlite3_finalize(st);

  // Each column as declared: a declared type changes how SQLite stores the values written to it.
  std::string shape;
  rc = sqlite3_prepare_v2(db,
                          "SELECT c.name, c.type, c.\"notnull\", c.pk, c.hidden, ("
                          "SELECT x.coll FROM pragma_index_list('prefs') AS l, pragma_index_xinfo(l.name) AS x "
                          "WHERE l.origin = 'pk' AND x.key = 1 AND x.name = c.name) "
                          "FROM pragma_table_xinfo('prefs') AS c ORDER BY c.cid",
                          -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (!shape.empty()) shape += ", ";
    shape += ColumnText(st, 0);
    const std::string type = Upper(ColumnText(st, 1));
    if (!type.empty()) shape += " " + type;
    if (sqlite3_column_int(st, 2)) shape += " NOT NULL";
    if (sqlite3_column_int(st, 3)) shape += " PRIMARY KEY";
    if (sqlite3_column_int(st, 4)) shape += " HIDDEN";
    const std::string collation = Upper(ColumnText(st, 5));
    if (!collation.empty() && collation != "BINARY") shape += " COLLATE " + collation;
  }
  if (rc != SQLITE_DONE) return failed(rc);
  sqlite3_finalize(st);
  shape += options;
  if (kind == "table" && shape == EXPECTED_SHAPE) {
    // Anything else in the file (a trigger that deletes rows, a view, an index) is not ours to run with.
    rc = sqlite3_prepare_v2(db,
                            "SELECT type, name FROM sqlite_master WHERE NOT (type = 'table' AND name = 'prefs') "
                            "ORDER BY rowid LIMIT 1",
                            -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) {
      sqlite3_finalize(st);
      return OpenResult::Ok;
    }
    if (rc != SQLITE_ROW) return failed(rc);
    why = "wrong schema: the file holds a " + ColumnText(st, 0) + " " + Log::Quote(ColumnText(st, 1), SHAPE_QUOTE_CHARS) +
          " beside the preference table, which the game never makes";
    sqlite3_finalize(st);
    return OpenResult::Damaged;
  }
  why = kind == "table" ? "wrong schema: the preference table is " + Log::Quote(shape, SHAPE_QUOTE_CHARS) +
                              ", where the game makes '" + EXPECTED_SHAPE + "'"
                        : "wrong schema: the preference table is a " + Log::Quote(kind) + ", not a table";
  return OpenResult::Damaged;
}

bool PreferenceDatabase::ReadRows(std::vector<PrefEntry>& rows, std::string& why) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  int skipped = 0;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    PrefEntry e;
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!key) {
      ++skipped;
      continue;
    }
    e.key.assign(key, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_int(st, 1);
    const int storage = sqlite3_column_type(st, 2);
    if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v < INT_MIN || v > INT_MAX) {
        ++skipped;
        continue;
      }
      e.value = static_cast<int>(v);
    } else if (type == static_cast<int>(PrefType::Float) && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      e.value = static_cast<float>(sqlite3_column_double(st, 2));
    } else if (type == static_cast<int>(PrefType::Float) && storage == SQLITE_NULL) {
      e.value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a NaN as NULL
    } else if (type == static_cast<int>(PrefType::String) && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      e.value = ColumnText(st, 2);
    } else {
      ++skipped;
      continue;
    }
    e.type = PrefTypeOf(e.value);
    rows.push_back(std::move(e));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db);
    return false;
  }
  if (skipped > 0) Log::Error("Preference store: skipped " + std::to_string(skipped) + " unreadable rows");
  return true;
}

int PreferenceDatabase::Exec(const char* sql, std::string& why) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) why = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(db));
  sqlite3_free(message);
  return rc;
}

int PreferenceDatabase::QueryText(const char* sql, std::string& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) out = ColumnText(st, 0);
  sqlite3_finalize(st);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PreferenceDatabase::WriteBatch(const std::vector<PrefEntry>& batch, std::string& error) {
  if (!db) {
    error = "no store file is open";
    return false;
  }
  if (Exec("BEGIN IMMEDIATE", error) != SQLITE_OK) return false;
  auto rollback = [&] {
    sqlite3_reset(upsert);
    std::string ignored;
    if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK", ignored);
    return false;
  };
  for (const PrefEntry& e : batch) {
    sqlite3_reset(upsert);
    // Texts are bound by pointer: each stays alive until the statement is reset.
    int rc = sqlite3_bind_text64(upsert, 1, e.key.data(), e.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, static_cast<int>(PrefTypeOf(e.value)));
    if (rc == SQLITE_OK) {
      if (const int* i = std::get_if<int>(&e.value)) {
        rc = sqlite3_bind_int(upsert, 3, *i);
      } else if (const float* f = std::get_if<float>(&e.value)) {
        rc = sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(e.value);
        rc = sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    if (rc != SQLITE_OK) {
      error = "writing " + Log::Quote(e.key) + ": " + sqlite3_errmsg(db);
      return rollback();
    }
  }
  sqlite3_reset(upsert);
  if (Exec("COMMIT", error) != SQLITE_OK) return rollback();
  return true;
}
