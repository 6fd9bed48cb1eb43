#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/data/CsvReader.h"

class LoadinScreen;

// One sheet's download as both sheet loaders do it: fetch "<name>.csv" from the data server, report
// to the loading screen, keep a local copy and hand a reader of it on; a failed fetch retries without
// limit. An answer that is a web page or holds no row of the sheet's width is a failed fetch too, and
// never replaces the local copy; a copy that cannot be written leaves the sheet read from memory.
struct SheetDownload {
  std::string name;                       // the sheet, without ".csv"
  std::string owner;                      // who speaks in the log ("LevelGenerator")
  std::string what;                       // the sheet in words ("level sheet")
  std::size_t fields = 1;                 // the sheet's columns: some row (the header too) must have them all
  float retrySeconds = 2.f;               // real time between tries
  int* attempts = nullptr;                // counts every request sent
  std::function<LoadinScreen*()> loading; // the screen that hears the reports, or none
  std::function<void(CsvReader& sheet)> read;  // the sheet, from its local copy or from memory

  // Why an answer is not the sheet ("is a web page (text/html)"), or "" when it may be.
  static std::string NotASheet(const std::string& contentType, const std::string& body, std::size_t fields);
};

Routine DownloadSheet(SheetDownload download);
