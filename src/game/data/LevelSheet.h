#pragma once
#include <optional>
#include <string>
#include <vector>

class LevelGenerator;

// Reads the level sheet's lists the way the game needs them: which row a stage uses, and the
// numbers inside its cells. Bad cells are logged (once per cell) and reported as absent.
class LevelSheet {
 public:
  static constexpr int BAND_SIZE = 5;
  static constexpr int BAND_COUNT = 3;

  template <class T>
  struct Range {
    T min, max;  // both allowed
    bool Holds(T v) const { return v >= min && v <= max; }
  };
  // What each column's numbers may be for the game to make sense of them; a number outside is a bad cell.
  static constexpr Range<int> LEVEL_BOUNDS{0, 1000000};
  static constexpr Range<int> STAGES{1, BAND_SIZE};
  static constexpr Range<int> KNIVES{1, 40};  // more would not fit around a target
  static constexpr Range<float> DURATION_SECONDS{0.05f, 600.f};
  static constexpr Range<int> DIRECTIONS{-10, 10};  // a small signed factor of the turn's angle

  // Row of the first band whose "level" bound exceeds levelValue, at the first "stages" entry
  // equal to stage. Past the last bound, the last band keeps being played.
  static std::optional<int> ChooseRow(const LevelGenerator& sheet, int levelValue, int stage);

  static std::optional<int> ParseInt(const std::string& cell);
  static std::optional<float> ParseFloat(const std::string& cell);
  // "a,b" -> {a, b}; absent when either part is not a number or the comma is missing.
  static std::optional<std::pair<int, int>> ParseIntPair(const std::string& cell);
  static std::optional<std::pair<float, float>> ParseFloatPair(const std::string& cell);
  // "1,-1" -> {1, -1}; parts that are not numbers are dropped.
  static std::vector<int> ParseIntList(const std::string& cell);

  // The same within bounds: a number outside them makes the whole cell absent. A list's parts must all be
  // numbers within them (blank parts aside), or the list is empty.
  static std::optional<int> ParseInt(const std::string& cell, Range<int> range);
  static std::optional<std::pair<int, int>> ParseIntPair(const std::string& cell, Range<int> range);
  static std::optional<std::pair<float, float>> ParseFloatPair(const std::string& cell, Range<float> range);
  static std::vector<int> ParseIntList(const std::string& cell, Range<int> range);

  // The level sheet's cells, each within its column's bounds.
  static std::optional<std::pair<int, int>> ParseKnifeRange(const std::string& cell) {
    return ParseIntPair(cell, KNIVES);
  }
  static std::optional<std::pair<float, float>> ParseDurationRange(const std::string& cell) {
    return ParseFloatPair(cell, DURATION_SECONDS);
  }
  static std::vector<int> ParseDirections(const std::string& cell) { return ParseIntList(cell, DIRECTIONS); }

  // Logs "LevelsTorvane row R column C: ..." the first time a cell is found bad, quoting a short,
  // escaped start of it: a sheet may be any file.
  static void ReportBadCell(int row, const char* column, const std::string& cell);
  static void ForgetReports();
};
