#pragma once
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/prefs/PrefEntry.h"

class PreferenceDatabase;

// Key-value store of 32-bit ints, floats and strings. Reads and writes use an in-memory copy and take
// effect at once; Commit() sends the writes made since the last one to the SQLite file in one
// transaction. A damaged file is set aside and replaced; a healthy one that cannot be written is left
// as it is, its values read if they can be, and the store works in memory.
// Main thread only.
//
// Type answers: a float read of an int key gives the int as a float; every other read of a key of
// another type (int read of a float key included, which would otherwise truncate) gives the default.
class PreferenceStore {
 public:
  explicit PreferenceStore(const std::filesystem::path& path);
  ~PreferenceStore();  // commits what is pending, and says what was lost if that still fails
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(const std::string& key, int defaultValue) const;
  float GetFloat(const std::string& key, float defaultValue) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;

  // One transaction for everything written since the last commit; none when nothing was. On failure
  // the error is logged and the writes stay pending for the next commit.
  void Commit();

  std::vector<PrefEntry> All() const;  // sorted by key
  std::string DumpJson() const;        // one object: numbers for int and float keys, strings for the rest

  bool IsPersistent() const;  // false when working in memory only
  const std::filesystem::path& FilePath() const { return file; }

  // The store the running engine installed, or null; the store clears it when destroyed.
  static PreferenceStore* Current();
  static void SetCurrent(PreferenceStore* store);

 private:
  void Set(const std::string& key, PrefValue value);

  std::filesystem::path file;
  std::unique_ptr<PreferenceDatabase> database;
  std::unordered_map<std::string, PrefValue> values;
  std::unordered_set<std::string> pending;  // keys written since the last successful commit
  int failedCommits = 0;                    // in a row; only the first of a run is logged
  std::time_t firstFailure = 0;             // wall-clock time of the run's first failed commit
  std::string lastError;
  // Runs of failures that come and go (a busy file) are said once a minute, with how many went unsaid.
  static constexpr std::time_t REPORT_EVERY_SECONDS = 60;
  std::time_t lastReport = 0;
  int unreportedRuns = 0;
  bool runReported = false;
};
