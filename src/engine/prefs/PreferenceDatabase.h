#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefEntry.h"

struct sqlite3;
struct sqlite3_stmt;

// The SQLite file under the preference store: opens it (setting a damaged file aside), reads every
// row once, and writes batches of rows, one transaction per batch. Main thread only.
class PreferenceDatabase {
 public:
  PreferenceDatabase() = default;
  ~PreferenceDatabase();
  PreferenceDatabase(const PreferenceDatabase&) = delete;
  PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

  // Opens or creates the file and appends its rows to rows. A damaged file (not a database, corrupt,
  // or of another schema) is renamed aside and replaced by a fresh one. A healthy file that cannot be
  // written here is left as it is, its rows read if they can be. False (already logged) when nothing
  // will be saved.
  bool Open(const std::filesystem::path& file, std::vector<PrefEntry>& rows);
  bool IsOpen() const { return db != nullptr; }

  // Writes every entry in one transaction; on false the file is as before and error says why.
  bool WriteBatch(const std::vector<PrefEntry>& batch, std::string& error);

  // The log is folded into the file once it passes this size, and cut back to it afterwards.
  static constexpr int LOG_LIMIT_BYTES = 256 * 1024;

 private:
  enum class OpenResult { Ok, Damaged, Unusable };
  enum class Access { ReadWrite, ReadOnly, Immutable };

  OpenResult TryOpen(const std::filesystem::path& file, std::vector<PrefEntry>& rows, Access access,
                     std::string& why);
  OpenResult ReadWithoutWriting(const std::filesystem::path& file, std::vector<PrefEntry>& rows, bool immutableOnly,
                                std::string& why);
  OpenResult PrepareForWriting(std::string& why);
  OpenResult CheckSchema(bool& empty, std::string& why);
  OpenResult Fail(int rc, std::string& why);
  bool ReadRows(std::vector<PrefEntry>& rows, std::string& why);
  int Exec(const char* sql, std::string& why);
  int QueryText(const char* sql, std::string& out);  // the first row's first column
  void Close();

  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  int lastErrno = 0;  // the system's reason for the last failed open, when it gave one
};
