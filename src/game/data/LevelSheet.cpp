#include "game/data/LevelSheet.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/core/Log.h"
#include "game/data/LevelGenerator.h"

namespace {
std::set<std::pair<int, std::string>>& Reported() {
  static std::set<std::pair<int, std::string>> s;
  return s;
}
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

void LevelSheet::ReportBadCell(int row, const char* column, const std::string& cell) {
  constexpr size_t MAX_REPORTS = 12;  // a garbage sheet must not flood the log
  if (Reported().size() > MAX_REPORTS || !Reported().insert({row, column}).second) return;
  if (Reported().size() > MAX_REPORTS) {
    Log::Error("LevelsTorvane: more unusable cells; no further ones are reported");
    return;
  }
  std::string shown = cell.size() > 40 ? cell.substr(0, 40) + "..." : cell;
  for (auto& ch : shown)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
  Log::Error("LevelsTorvane row " + std::to_string(row) + " column " + column + ": \"" + shown +
             "\" is not usable; keeping the last good value");
}

void LevelSheet::ForgetReports() { Reported().clear(); }

std::optional<int> LevelSheet::ParseInt(const std::string& cell) {
  std::string t = Trim(cell);
  if (t.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(t.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < -1000000000L || v > 1000000000L) return std::nullopt;
  return int(v);
}

std::optional<float> LevelSheet::ParseFloat(const std::string& cell) {
  std::string t = Trim(cell);
  if (t.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(t.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::pair<int, int>> LevelSheet::ParseIntPair(const std::string& cell) {
  size_t comma = cell.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto a = ParseInt(cell.substr(0, comma));
  auto b = ParseInt(cell.substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

std::optional<std::pair<float, float>> LevelSheet::ParseFloatPair(const std::string& cell) {
  size_t comma = cell.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto a = ParseFloat(cell.substr(0, comma));
  auto b = ParseFloat(cell.substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

std::vector<int> LevelSheet::ParseIntList(const std::string& cell) {
  std::vector<int> out;
  size_t start = 0;
  while (start <= cell.size()) {
    size_t comma = cell.find(',', start);
    std::string part = cell.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (auto v = ParseInt(part)) out.push_back(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

std::optional<int> LevelSheet::ChooseRow(const LevelGenerator& sheet, int levelValue, int stage) {
  const int rows = int(sheet.level.size());
  int band = -1;
  int lastBand = -1;
  for (int g = 0; g < BAND_COUNT && g * BAND_SIZE < rows; ++g) {
    lastBand = g;
    auto bound = ParseInt(sheet.level[g * BAND_SIZE]);
    if (!bound) {
      ReportBadCell(g * BAND_SIZE, "level", sheet.level[g * BAND_SIZE]);
      continue;
    }
    if (levelValue < *bound) {
      band = g;
      break;
    }
  }
  // Past the last band's bound the sheet has no row; keep playing the hardest band instead of
  // starting a stage with no knives and a still target.
  if (band < 0) band = lastBand;
  if (band < 0) return std::nullopt;
  for (int k = 0; k < int(sheet.stages.size()); ++k) {
    auto s = ParseInt(sheet.stages[k]);
    if (!s) {
      ReportBadCell(k, "stages", sheet.stages[k]);
      continue;
    }
    if (*s == stage) {
      int row = band * BAND_SIZE + k;
      if (row < rows) return row;
      return std::nullopt;
    }
  }
  return std::nullopt;
}
