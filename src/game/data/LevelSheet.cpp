#include "game/data/LevelSheet.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "engine/core/Log.h"
#include "game/data/LevelGenerator.h"

namespace {
// The key is row and column without the cell's text, so a cell whose content changes is not
// reported again until the set is cleared.
std::set<std::pair<int, std::string>>& Reported() {
  static std::set<std::pair<int, std::string>> s;
  return s;
}
constexpr size_t MAX_QUOTED_CHARS = 24;  // enough for any good cell

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  // Blank text has no first character to keep. For " 12 " a is 1 and b is 2, so two characters are
  // taken.
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

void LevelSheet::ReportBadCell(int row, const char* column, const std::string& cell) {
  constexpr size_t MAX_REPORTS = 12;  // a garbage sheet must not flood the log
  // The set's size doubles as the counter: twelve distinct cells are logged, the thirteenth is
  // inserted and triggers the closing line, and from then on this test returns at once.
  if (Reported().size() > MAX_REPORTS || !Reported().insert({row, column}).second) return;
  if (Reported().size() > MAX_REPORTS) {
    Log::Error("LevelsTorvane: more unusable cells; no further ones are reported");
    return;
  }
  // Each reader does something different with a bad cell; the line says what.
  const std::string c = column;
  const char* outcome = c == "level"            ? "its band is skipped"
                        : c == "stages"         ? "the row is not a stage"
                        : c == "amountOfKnives" ? "the last good knife count is used"
                        : c == "duration"       ? "the calm default of 3 seconds is used"
                        : c == "direction"      ? "the calm default direction 1 is used"
                                                : "it is ignored";
  Log::Error("LevelsTorvane row " + std::to_string(row) + " column " + column + ": " +
             Log::Quote(cell, MAX_QUOTED_CHARS) + " is not usable; " + outcome);
}

void LevelSheet::ReportCorrectedCell(int row, const char* column, const std::string& cell, const char* outcome) {
  if (!Reported().insert({row, std::string(column) + " corrected"}).second) return;
  Log::Warning("LevelsTorvane row " + std::to_string(row) + " column " + column + ": " +
               Log::Quote(cell, MAX_QUOTED_CHARS) + " " + outcome);
}

void LevelSheet::ForgetReports() { Reported().clear(); }

std::optional<std::pair<float, float>> LevelSheet::ParseDurationRange(const std::string& cell, bool* clamped) {
  auto pair = ParseFloatPair(cell);
  if (clamped) *clamped = false;
  if (!pair) return std::nullopt;
  const auto nearest = [&](float v) {
    const float c = std::clamp(v, DURATION_SECONDS.min, DURATION_SECONDS.max);
    if (c != v && clamped) *clamped = true;
    return c;
  };
  return std::pair{nearest(pair->first), nearest(pair->second)};
}

std::optional<int> LevelSheet::ParseInt(const std::string& cell) {
  std::string t = Trim(cell);
  if (t.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return int(v);
}

std::optional<float> LevelSheet::ParseFloat(const std::string& cell) {
  std::string t = Trim(cell);
  if (t.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(t.c_str(), &end);
  // strtof also accepts "inf" and "nan", which would pass the first two tests.
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> LevelSheet::ParseInt(const std::string& cell, Range<int> range) {
  auto v = ParseInt(cell);
  if (!v || !range.Holds(*v)) return std::nullopt;
  return v;
}

std::optional<std::pair<int, int>> LevelSheet::ParseIntPair(const std::string& cell, Range<int> range) {
  auto pair = ParseIntPair(cell);
  if (!pair || !range.Holds(pair->first) || !range.Holds(pair->second)) return std::nullopt;
  return pair;
}

std::optional<std::pair<float, float>> LevelSheet::ParseFloatPair(const std::string& cell, Range<float> range) {
  auto pair = ParseFloatPair(cell);
  if (!pair || !range.Holds(pair->first) || !range.Holds(pair->second)) return std::nullopt;
  return pair;
}

std::vector<int> LevelSheet::ParseIntList(const std::string& cell, Range<int> range) {
  std::vector<int> out;
  size_t start = 0;
  for (;;) {
    size_t comma = cell.find(',', start);
    std::string part = Trim(cell.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // With DIRECTIONS, "1,,-1" gives {1, -1}, while "1,50" gives an empty list.
    if (!part.empty()) {
      auto v = ParseInt(part, range);
      if (!v) return {};  // one wild part says the cell is broken, even when the rest looks right
      out.push_back(*v);
    }
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

std::optional<std::pair<int, int>> LevelSheet::ParseIntPair(const std::string& cell) {
  size_t comma = cell.find(',');
  if (comma == std::string::npos) return std::nullopt;
  // The first two of the comma-separated numbers; any after them are not read.
  size_t second = cell.find(',', comma + 1);
  auto a = ParseInt(cell.substr(0, comma));
  // For "2,5,9" the commas are at 1 and 3, so the length is 3 - 1 - 1 = 1 and the pair is {2, 5}.
  auto b = ParseInt(cell.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

std::optional<std::pair<float, float>> LevelSheet::ParseFloatPair(const std::string& cell) {
  size_t comma = cell.find(',');
  if (comma == std::string::npos) return std::nullopt;
  size_t second = cell.find(',', comma + 1);
  auto a = ParseFloat(cell.substr(0, comma));
  auto b = ParseFloat(cell.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

std::vector<int> LevelSheet::ParseIntList(const std::string& cell) {
  std::vector<int> out;
  size_t start = 0;
  // After a trailing comma start equals the size, which substr accepts; the empty last part is
  // then dropped.
  while (start <= cell.size()) {
    size_t comma = cell.find(',', start);
    std::string part = cell.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (auto v = ParseInt(part)) out.push_back(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

std::optional<int> LevelSheet::ChooseBand(const LevelGenerator& sheet, int levelValue) {
  const int rows = int(sheet.level.size());
  int lastBand = -1, lastBounded = -1;
  for (int g = 0; g * BAND_SIZE < rows; ++g) {
    lastBand = g;
    auto bound = ParseInt(sheet.level[size_t(g * BAND_SIZE)], LEVEL_BOUNDS);
    if (!bound) {
      ReportBadCell(g * BAND_SIZE, "level", sheet.level[size_t(g * BAND_SIZE)]);
      continue;
    }
    lastBounded = g;
    if (levelValue < *bound) return g;
  }
  // Past the last band's bound the sheet has no row; keep playing the hardest band instead of
  // starting a stage with no knives and a still target.
  if (lastBounded >= 0) return lastBounded;
  if (lastBand >= 0) return lastBand;
  return std::nullopt;
}

std::optional<int> LevelSheet::ChooseRow(const LevelGenerator& sheet, int levelValue, int stage) {
  const int rows = int(sheet.level.size());
  auto band = ChooseBand(sheet, levelValue);
  if (!band) return std::nullopt;
  for (int k = 0; k < int(sheet.stages.size()); ++k) {
    auto s = ParseInt(sheet.stages[size_t(k)], STAGES);
    if (!s) {
      ReportBadCell(k, "stages", sheet.stages[size_t(k)]);
      continue;
    }
    if (*s == stage) {
      int row = *band * BAND_SIZE + k;
      if (row < rows) return row;
      return std::nullopt;
    }
  }
  return std::nullopt;
}
