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

  // Opens or creates the file and appends its rows to rows; a damaged file is renamed aside and
  // replaced by a fresh one. False (already logged) when no file could be used at all.
  bool Open(const std::filesystem::path& file, std::vector<PrefEntry>& rows);
  bool IsOpen() const { return db != nullptr; }

  // Writes every entry in one transaction; on false the file is as before and error says why.
  bool WriteBatch(const std::vector<PrefEntry>& batch, std::string& error);

 private:
  enum class OpenResult { Ok, Damaged, Failed };

  OpenResult TryOpen(const std::filesystem::path& file, std::vector<PrefEntry>& rows, std::string& why);
  OpenResult CheckSchema(std::string& why);
  bool ReadRows(std::vector<PrefEntry>& rows, std::string& why);
  bool Exec(const char* sql, std::string& why);
  void Close();

  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
};
