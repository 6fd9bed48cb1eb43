#include "engine/prefs/PreferenceDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace {
constexpr int OPEN_BUSY_MS = 2000;  // another process may briefly hold the file while we open it
constexpr int MAX_ASIDE_TRIES = 1000;
// The value column has no declared type so SQLite keeps each value in the class it was bound with.
const char* const CREATE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
const char* const UPSERT_SQL =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file (and any journal files beside it) to "<file>.corrupt-<time>[-n]".
bool SetAside(const std::filesystem::path& file, std::string& aside, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string base = file.string() + ".corrupt-" + Timestamp();
  aside = base;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    if (n > MAX_ASIDE_TRIES) {
      error = "no free name next to it";
      return false;
    }
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // The write-ahead log holds the file's latest writes: it belongs with the file, not beside the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = file.string() + suffix;
    if (fs::exists(fs::symlink_status(side, ec))) {
      fs::rename(side, aside + suffix, ec);
      if (ec) fs::remove(side, ec);
    }
  }
  return true;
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
  std::string why;
  OpenResult result = TryOpen(file, rows, why);
  if (result == OpenResult::Ok) return true;
  const std::string name = "'" + file.string() + "'";
  if (result == OpenResult::Damaged) {
    rows.clear();
    std::string aside, moveError;
    if (!SetAside(file, aside, moveError)) {
      Log::Error("Preference store: " + name + " is damaged (" + why + ") and could not be moved aside (" +
                 moveError + "); preferences are kept in memory only");
      return false;
    }
    Log::Error("Preference store: " + name + " is damaged (" + why + "); moved it to '" + aside +
               "' and started a fresh store");
    result = TryOpen(file, rows, why);
    if (result == OpenResult::Ok) return true;
  }
  Log::Error("Preference store: cannot use " + name + " (" + why + "); preferences are kept in memory only");
  return false;
}

PreferenceDatabase::OpenResult PreferenceDatabase::TryOpen(const std::filesystem::path& file,
                                                           std::vector<PrefEntry>& rows, std::string& why) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(file, ec);
  int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    Close();
    // A file that is there but cannot be opened is unusable as it is; a missing one could not be created.
    return existed && (IsDamage(rc) || (rc & 0xff) == SQLITE_CANTOPEN) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, OPEN_BUSY_MS);
  // Until the file is accepted, closing must not fold its log into it: a damaged file goes aside as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto fail = [&](OpenResult r) {
    Close();
    return r;
  };
  auto failWith = [&](int code) {
    why = sqlite3_errmsg(db);
    return fail(IsDamage(code) || (code & 0xff) == SQLITE_CANTOPEN ? OpenResult::Damaged : OpenResult::Failed);
  };

  // Checked before anything is written, so a damaged file is set aside exactly as it was found.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  std::string answer;
  if (rc == SQLITE_ROW) {
    const unsigned char* first = sqlite3_column_text(check, 0);
    answer = first ? reinterpret_cast<const char*>(first) : "";
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return failWith(rc);
  if (answer != "ok") {
    why = "integrity check failed: " + answer;
    return fail(OpenResult::Damaged);
  }
  OpenResult schema = CheckSchema(why);
  if (schema != OpenResult::Ok) return fail(schema);

  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  // WAL keeps every commit atomic; NORMAL sync survives a killed process (the OS already holds the
  // written log), and only a power cut can lose the last few commits, never half of one.
  if (!readOnly && (!Exec("PRAGMA journal_mode=WAL", why) || !Exec("PRAGMA synchronous=NORMAL", why) ||
                    !Exec(CREATE_SQL, why))) {
    return fail(OpenResult::Failed);
  }
  if (!ReadRows(rows, why)) return fail(IsDamage(sqlite3_errcode(db)) ? OpenResult::Damaged : OpenResult::Failed);
  if (readOnly) {
    why = "the file is read-only; its values are loaded but changes will not be saved";
    return fail(OpenResult::Failed);
  }
  rc = sqlite3_prepare_v3(db, UPSERT_SQL, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  if (rc != SQLITE_OK) return failWith(rc);
  // A frame never waits on the disk: a busy file fails the commit, which is retried next frame.
  sqlite3_busy_timeout(db, 0);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

PreferenceDatabase::OpenResult PreferenceDatabase::CheckSchema(std::string& why) {
  sqlite3_stmt* st = nullptr;
  int objects = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    objects = sqlite3_column_int(st, 0);
  }
  sqlite3_finalize(st);
  if (objects < 0) {
    why = sqlite3_errmsg(db);
    return OpenResult::Failed;
  }
  std::string shape;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &st, nullptr) !=
      SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return OpenResult::Failed;
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(st, 0);
    if (!shape.empty()) shape += ", ";
    shape += std::string(name ? reinterpret_cast<const char*>(name) : "") + (sqlite3_column_int(st, 1) ? " (key)" : "");
  }
  sqlite3_finalize(st);
  if (shape.empty() && objects == 0) return OpenResult::Ok;  // a new, empty file: the table is created next
  if (shape == "key (key), type, value") return OpenResult::Ok;
  why = shape.empty() ? "wrong schema: the file holds other tables and no preference table"
                      : "wrong schema: the preference table has columns " + shape;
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
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      e.value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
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

bool PreferenceDatabase::Exec(const char* sql, std::string& why) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  why = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(db));
  sqlite3_free(message);
  return false;
}

bool PreferenceDatabase::WriteBatch(const std::vector<PrefEntry>& batch, std::string& error) {
  if (!db) {
    error = "no store file is open";
    return false;
  }
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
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
      error = "writing '" + e.key + "': " + sqlite3_errmsg(db);
      return rollback();
    }
  }
  sqlite3_reset(upsert);
  if (!Exec("COMMIT", error)) return rollback();
  return true;
}
