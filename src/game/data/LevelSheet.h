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

  // Logs "LevelsTorvane row R column C: ..." the first time a cell is found bad.
  static void ReportBadCell(int row, const char* column, const std::string& cell);
  static void ForgetReports();
};
