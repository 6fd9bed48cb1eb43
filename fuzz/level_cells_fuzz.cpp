// The level sheet's cell parsers and row choice on any text. The input is split at line ends into
// cells; each cell goes through every parser, and the first 90 fill the six columns of a sheet whose
// rows are then chosen for a few levels and stages.
// Properties: a bounded parser gives only numbers inside its column's bounds (so a direction times any
// angle of a few turns fits an int), a plain one, anywhere in the 32-bit range, reads back from its own
// digits, and a chosen row exists.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/LevelGenerator.h"
#include "game/data/LevelSheet.h"

namespace {
template <class T>
bool Within(LevelSheet::Range<T> range, T v) {
  return v >= range.min && v <= range.max;
}

void CheckCell(const std::string& cell) {
  if (auto v = LevelSheet::ParseInt(cell)) FUZZ_CHECK(LevelSheet::ParseInt(std::to_string(*v)) == v, "plain int reads back");
  if (auto v = LevelSheet::ParseFloat(cell)) FUZZ_CHECK(std::isfinite(*v), "plain float finite");
  for (int v : LevelSheet::ParseIntList(cell)) FUZZ_CHECK(LevelSheet::ParseInt(std::to_string(v)) == v, "list part reads back");
  if (auto v = LevelSheet::ParseInt(cell, LevelSheet::LEVEL_BOUNDS))
    FUZZ_CHECK(Within(LevelSheet::LEVEL_BOUNDS, *v) && LevelSheet::ParseInt(cell) == v, "level bound in range");
  if (auto v = LevelSheet::ParseInt(cell, LevelSheet::STAGES)) FUZZ_CHECK(Within(LevelSheet::STAGES, *v), "stage");
  if (auto k = LevelSheet::ParseKnifeRange(cell)) {
    FUZZ_CHECK(Within(LevelSheet::KNIVES, k->first) && Within(LevelSheet::KNIVES, k->second), "knives in range");
    FUZZ_CHECK(LevelSheet::ParseIntPair(cell) == k, "bounded pair is the plain pair");
  }
  if (auto d = LevelSheet::ParseDurationRange(cell))
    FUZZ_CHECK(Within(LevelSheet::DURATION_SECONDS, d->first) && Within(LevelSheet::DURATION_SECONDS, d->second),
               "durations in range");
  for (int dir : LevelSheet::ParseDirections(cell)) {
    FUZZ_CHECK(Within(LevelSheet::DIRECTIONS, dir), "direction in range");
    FUZZ_CHECK(std::int64_t{dir} * 1440 == dir * 1440, "a direction times four turns fits an int");
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleLevel(LogLevel::None);  // bad cells are reported; the reports are not the point here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ManualClock clock;
  static Engine engine{clock, 1.f / 60.f};
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> cells;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    cells.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& cell : cells) CheckCell(cell);

  LevelGenerator sheet;
  std::vector<std::string>* columns[] = {&sheet.level,    &sheet.stages,    &sheet.amountOfKnives,
                                         &sheet.duration, &sheet.direction, &sheet.angle};
  const size_t rows = std::min<size_t>(cells.size() / 6, 15);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < 6; ++c) columns[c]->push_back(cells[r * 6 + c]);
  LevelSheet::ForgetReports();
  for (int level : {-1, 0, 4, 5, 29, 30, 1000000, 2147483647})
    for (int stage = 0; stage <= 6; ++stage)
      if (auto row = LevelSheet::ChooseRow(sheet, level, stage))
        FUZZ_CHECK(*row >= 0 && static_cast<size_t>(*row) < rows, "a chosen row exists");
  return 0;
}
