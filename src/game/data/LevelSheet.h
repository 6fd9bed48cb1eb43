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
  // equal to stage. Every five rows start a band, as many as the sheet has; past the last bound,
  // the last band keeps being played.
  static std::optional<int> ChooseRow(const LevelGenerator& sheet, int levelValue, int stage);
  // The band (0 for the first) that levelValue plays; absent without a usable bound.
  static std::optional<int> ChooseBand(const LevelGenerator& sheet, int levelValue);

  // A whole number of the 32-bit range, blanks around it allowed.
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
  // Seconds outside the accepted ones are taken as the nearest accepted (clamped says so); only a cell
  // that holds no two numbers is absent.
  static std::optional<std::pair<float, float>> ParseDurationRange(const std::string& cell, bool* clamped = nullptr);
  static std::vector<int> ParseDirections(const std::string& cell) { return ParseIntList(cell, DIRECTIONS); }

  // Logs "LevelsTorvane row R column C: ..." the first time a cell is found bad, quoting a short,
  // escaped start of it: a sheet may be any file.
  static void ReportBadCell(int row, const char* column, const std::string& cell);
  // The same for a cell that is used after a correction the outcome names (a warning, once per cell).
  static void ReportCorrectedCell(int row, const char* column, const std::string& cell, const char* outcome);
  static void ForgetReports();
};
