#include "game/data/LevelGenerator.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "game/data/CsvReader.h"
#include "game/data/DataServer.h"
#include "game/data/LevelSheet.h"
#include "game/data/SheetDownload.h"
#include "game/data/SheetReader.h"
#include "game/startup/LoadinScreen.h"

void LevelGenerator::Awake() {
  instance = this;
  StartRoutine(GetText(SHEET_NAME));
}

void LevelGenerator::OnDestroy() {
  // A newer object may have taken over the pointer; it must then stay set.
  if (instance == this) instance = nullptr;
}

Routine LevelGenerator::GetText(std::string name) {
  return DownloadSheet({name, "LevelGenerator", "level sheet", COLUMNS, RETRY_SECONDS, &attempts,
                        [] { return LoadinScreen::instance; }, [this](CsvReader& sheet) { ReadSheet(sheet); }});
}

void LevelGenerator::ReadSheet(CsvReader& sheet) {
  LevelSheet::ForgetReports();  // a new sheet: its bad cells are news again
  try {
    // A short row is padded so the six lists keep the same length; readers then log the bad cells.
    const size_t rows = SheetReader::ReadDataRows(sheet, {SHEET_NAME, MAX_DATA_ROWS, COLUMNS}, [this](CsvReader::Row& row) {
      level.push_back(std::move(row[0]));
      stages.push_back(std::move(row[1]));
      amountOfKnives.push_back(std::move(row[2]));
      duration.push_back(std::move(row[3]));
      direction.push_back(std::move(row[4]));
      angle.push_back(std::move(row[5]));
    });
    if (rows == 0 || rows % size_t(LevelSheet::BAND_SIZE) != 0)
      Log::Warning("LevelsTorvane: " + std::to_string(rows) + " data rows, expected whole bands of " +
                   std::to_string(LevelSheet::BAND_SIZE));
  } catch (const std::exception& e) {
    Log::Error(std::string("LevelGenerator: cannot read the level sheet: ") + e.what());
  }
}
