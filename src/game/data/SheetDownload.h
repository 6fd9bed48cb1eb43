#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"

class LoadinScreen;

// One sheet's download as both sheet loaders do it: fetch "<name>.csv" from the data server, report
// to the loading screen, keep a local copy and hand its path on; a failed fetch retries without limit.
struct SheetDownload {
  std::string name;                       // the sheet, without ".csv"
  std::string owner;                      // who speaks in the log ("LevelGenerator")
  std::string what;                       // the sheet in words ("level sheet")
  float retrySeconds = 2.f;               // real time between tries
  int* attempts = nullptr;                // counts every request sent
  std::function<LoadinScreen*()> loading; // the screen that hears the reports, or none
  std::function<void(const std::string& path)> stored;  // the local copy is written
};

Routine DownloadSheet(SheetDownload download);
