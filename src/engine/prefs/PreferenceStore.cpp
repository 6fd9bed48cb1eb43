/*
 * Serves preferences from a map filled once from the database, and writes changes back in batches.
 * Set updates the map and notes the key in pending; Commit builds a batch from the noted keys and
 * their current values, so several writes to one key between commits cost one row. Pending is
 * emptied only after a successful write, or when there is no database to write to. The counters
 * and times beside it decide which failures reach the log, and the destructor makes one last
 * Commit.
 */
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FloatFormat.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceDatabase.h"
#include "engine/prefs/PreferenceFiles.h"

namespace {
PreferenceStore* currentStore = nullptr;

// The shortest text that reads back as the float, so 0.1f dumps as 0.1 and not 0.10000000149011612.
double ShortestDouble(float f) {
  double d = static_cast<double>(f);
  FloatFormat::Parse(FloatFormat::Shortest(f), d);
  return d;
}

std::string LocalTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}
}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& path)
    : file(path), database(std::make_unique<PreferenceDatabase>()) {
  std::vector<PrefEntry> rows;
  // The result is not needed here: rows may be filled even when nothing can be saved, and IsOpen
  // answers later whether writing is possible.
  database->Open(path, rows);
  values.reserve(rows.size());
  for (PrefEntry& row : rows) values[std::move(row.key)] = std::move(row.value);
}

PreferenceStore::~PreferenceStore() {
  // Without an open database this empties pending, so a store working in memory only reports no
  // loss below.
  Commit();
  // Said again at the end: the first failure may have scrolled by long ago.
  if (failedCommits > 0 && !pending.empty()) {
    Log::Error("Preference store: progress since " + LocalTime(firstFailure) + " was not saved to '" + file.string() +
               "' (" + std::to_string(pending.size()) + " changed keys; " + std::to_string(failedCommits) +
               " commits failed, the last with: " + lastError + ")");
  }
  // Another store may have been installed since, and that one must stay current.
  if (currentStore == this) currentStore = nullptr;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  // Large ints are rounded to the nearest float: 16777217 is read as 16777216.
  if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PreferenceStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

void PreferenceStore::Set(const std::string& key, PrefValue value) {
  // try_emplace gets a copy, so value is still whole for the comparison and the move below. A key
  // that is new is always pending.
  auto [it, inserted] = values.try_emplace(key, value);
  if (!inserted) {
    // An int 1 and a float 1 are different values here, so changing only the type is still
    // written.
    if (it->second == value) return;  // same type and value: nothing new to write
    it->second = std::move(value);
  }
  pending.insert(key);
}

void PreferenceStore::Commit() {
  if (pending.empty()) return;
  if (!database->IsOpen()) {
    pending.clear();  // memory only: there is nowhere to write
    return;
  }
  std::vector<PrefEntry> batch;
  batch.reserve(pending.size());
  for (const std::string& key : pending) {
    // at() cannot miss: Set puts a key in values before it enters pending, and no method removes
    // one from values.
    const PrefValue& v = values.at(key);
    batch.push_back(PrefEntry{key, PrefTypeOf(v), v});
  }
  std::string error;
  if (!database->WriteBatch(batch, error)) {
    lastError = error;
    // Only the first failure of a run gets past this test; later ones just raise the count and
    // renew lastError, which the destructor quotes.
    if (failedCommits++ == 0) {
      firstFailure = std::time(nullptr);
      // Zero means nothing was reported yet. If a run is reported at second 100 and saving
      // recovers, a new run at 130 is only counted, and one at 170 is reported with "1 more runs".
      runReported = lastReport == 0 || firstFailure - lastReport >= REPORT_EVERY_SECONDS;
      if (!runReported) {
        ++unreportedRuns;
        return;
      }
      std::string text = "Preference store: could not save " + std::to_string(batch.size()) + " changed keys to '" +
                         file.string() + "' (" + error + "); they stay in memory and are retried every commit";
      // Only the error text is at hand here, so 0 is passed for errno and the words alone decide.
      if (PreferenceFiles::IsDiskFull(error, 0)) text += ". Its disk is full: free some space on it";
      if (unreportedRuns > 0)
        text += " (" + std::to_string(unreportedRuns) + " more runs of failed saves since the last report)";
      Log::Error(text);
      lastReport = firstFailure;
      unreportedRuns = 0;
    }
    return;
  }
  // A run that was never reported also ends silently, so each "saved again" has a failure message
  // before it.
  if (failedCommits > 0 && runReported) {
    Log::Info("Preference store: saved again after " + std::to_string(failedCommits) + " failed commits");
  }
  failedCommits = 0;
  pending.clear();
}

std::vector<PrefEntry> PreferenceStore::All() const {
  std::vector<PrefEntry> all;
  all.reserve(values.size());
  for (const auto& [key, v] : values) all.push_back(PrefEntry{key, PrefTypeOf(v), v});
  // The map has no order of its own; since keys are unique, sorting by key gives the same list
  // every time.
  std::sort(all.begin(), all.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return all;
}

std::string PreferenceStore::DumpJson() const {
  // Starting from an object makes an empty store dump as {}, where a default json value would dump
  // as null.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, v] : values) {
    if (const int* i = std::get_if<int>(&v)) {
      out[key] = *i;
    } else if (const float* f = std::get_if<float>(&v)) {
      out[key] = ShortestDouble(*f);
    } else {
      out[key] = std::get<std::string>(v);
    }
  }
  // Stored text need not be valid UTF-8; replace bad bytes rather than throw.
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PreferenceStore::IsPersistent() const { return database->IsOpen(); }

PreferenceStore* PreferenceStore::Current() { return currentStore; }
void PreferenceStore::SetCurrent(PreferenceStore* store) { currentStore = store; }
