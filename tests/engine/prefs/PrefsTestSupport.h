#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace prefs_test {
namespace fs = std::filesystem;

// A file's bytes; a folder reads as the list of its entries, so it can be compared as well.
inline std::string ReadBytes(const fs::path& p) {
  if (fs::is_directory(p)) {
    std::string names = "folder:";
    for (const auto& e : fs::directory_iterator(p)) names += " " + e.path().filename().string();
    return names;
  }
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A second connection to the store file, as another process would see it.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  }
  ~RawDb() { sqlite3_close(db); }
  bool Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  // First column of every row, as text ("NULL" for a null).
  std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
    }
    sqlite3_finalize(st);
    return out;
  }
  sqlite3* db = nullptr;
};

// A fresh directory per test and every error and warning the log receives meanwhile.
class PrefsDirTest : public ::testing::Test {
 protected:
  // Names in the directory that start with prefix.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string n = e.path().filename().string();
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
  }

  TempDir temp{"prefs"};
  fs::path dir = temp.path, file = dir / "prefs.sqlite";
  LogCapture log;
};
}  // namespace prefs_test
