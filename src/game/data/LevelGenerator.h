#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

class CsvReader;

// Downloads the level sheet at every start, keeps a local copy and exposes its six columns.
class LevelGenerator : public Component {
 public:
  static inline LevelGenerator* instance = nullptr;
  static constexpr const char* SHEET_NAME = "LevelsTorvane";
  static constexpr float RETRY_SECONDS = 2.f;
  // No real sheet comes near it (a band of five rows a few levels); a huge file costs no more than this.
  static constexpr size_t MAX_DATA_ROWS = 4096;
  static constexpr size_t COLUMNS = 6;  // the six lists below

  std::vector<std::string> level;
  std::vector<std::string> stages;
  std::vector<std::string> amountOfKnives;
  std::vector<std::string> duration;
  std::vector<std::string> direction;
  std::vector<std::string> angle;

  int attempts = 0;  // requests sent so far, for tests and the log

  void Awake() override;
  void OnDestroy() override;
  Routine GetText(std::string name);

 private:
  void ReadSheet(CsvReader& sheet);
};
