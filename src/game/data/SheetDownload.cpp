#include "game/data/SheetDownload.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/UrlText.h"
#include "game/data/DataServer.h"
#include "game/data/SheetReader.h"
#include "game/startup/LoadinScreen.h"

namespace {
constexpr double FAILURE_LOG_SECONDS = 60;  // a sheet that keeps failing is told once, then once a minute
// A sheet with a row this far down that still has not the sheet's width is no sheet of ours.
constexpr std::size_t ROWS_LOOKED_AT = 16;

// What the player could play with offline: the copy an earlier run kept, or the one the game ships with.
std::string OfflineCopy(const std::string& name) {
  for (const std::string& path : {Files::PersistentDataPath() + "/" + name + ".csv",
                                  Files::AssetsPath() + "/PelmoraData/" + name + ".csv"})
    if (Files::Exists(path)) return path;
  return "";
}

std::string MediaType(const std::string& contentType) {
  std::string type = contentType.substr(0, contentType.find(';'));
  type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type;
}

// Hands the file at path to read, or says why it cannot be read.
void ReadFile(const SheetDownload& d, const std::string& path) {
  try {
    CsvReader sheet(path);
    d.read(sheet);
  } catch (const std::exception& e) {
    Log::Error(d.owner + ": cannot read the " + d.what + ": " + e.what());
  }
}
}  // namespace

std::string SheetDownload::NotASheet(const std::string& contentType, const std::string& body, std::size_t fields) {
  const std::string type = MediaType(contentType);
  if (type == "text/html" || type == "application/xhtml+xml") return "is a web page (" + type + ")";
  try {
    CsvReader reader = CsvReader::FromText(body);
    reader.SetMaxFields(fields);
    reader.SetMaxRecordBytes(SheetReader::MAX_ROW_BYTES);
    std::size_t looked = 0;
    for (auto& row : reader.RowEnumerator()) {
      if (row.size() >= fields) return "";
      if (++looked == ROWS_LOOKED_AT) break;
    }
  } catch (const std::exception&) {
    // unreadable as CSV: said below like any other answer without the sheet's columns
  }
  return body.empty() ? "is empty" : "has no row of the sheet's " + std::to_string(fields) + " columns";
}

Routine DownloadSheet(SheetDownload d) {
  Http* http = Http::Current();
  if (!http) {
    Log::Error(d.owner + ": no HTTP service; the " + d.what + " cannot be loaded");
    co_return;
  }
  LoadinScreen* screen = d.loading();
  std::shared_ptr<LoadinScreen::Sheet> sheet = screen ? screen->ExpectSheet(OfflineCopy(d.name)) : nullptr;
  auto offline = [sheet] { return sheet && sheet->offline; };
  // The player chose to play offline: the copy is read as a download would be, and reported.
  auto readCopy = [&d, sheet] {
    Log::Info(d.owner + ": the " + d.what + " comes from " + sheet->copy + " (offline)");
    sheet->in = true;
    ReadFile(d, sheet->copy);
    if (LoadinScreen* l = d.loading()) l->LoadGame();
  };

  std::string urlError;
  const auto url = DataServer::SheetUrl(d.name, &urlError);
  if (!url) {
    // The address comes from the settings and cannot change during the run: retrying would not help.
    Log::Error(d.owner + ": " + urlError + "; the " + d.what + " is not loaded");
    if (LoadinScreen* l = d.loading()) l->error = true;
    Wait chosen = WaitUntil(offline);
    co_await chosen;
    readCopy();
    co_return;
  }
  int failures = 0;
  double lastTold = 0;
  for (;;) {
    if (d.attempts) ++*d.attempts;
    auto request = http->Get(*url);
    request->logFailure = false;  // told below: once, then once a minute
    Wait answered = WaitUntil([request, offline] { return request->IsDone() || offline(); });
    co_await answered;
    if (offline()) {
      readCopy();
      co_return;
    }

    std::string failure;
    if (!request->Succeeded()) {
      failure = request->error;
    } else if (std::string why = SheetDownload::NotASheet(request->contentType, request->body, d.fields);
               !why.empty()) {
      // A captive portal's login page answers 200 too: it must not stand in for the sheet.
      failure = "the answer from " + UrlText::ForLog(*url) + " " + why + ", not the " + d.what +
                "; the local copy is kept";
    }
    if (!failure.empty()) {
      ++failures;
      const double now = Time::unscaledTimeAsDouble();
      if (failures == 1) {
        Log::Error(d.owner + ": " + failure + "; retrying every " + std::to_string(int(d.retrySeconds)) + " s");
        lastTold = now;
      } else if (now - lastTold >= FAILURE_LOG_SECONDS) {
        Log::Error(d.owner + ": the " + d.what + " still fails after " + std::to_string(failures) + " tries: " + failure);
        lastTold = now;
      }
      if (LoadinScreen* l = d.loading()) l->error = true;
      const double until = now + d.retrySeconds;
      Wait pause = WaitUntil([until, offline] { return offline() || Time::unscaledTimeAsDouble() >= until; });
      co_await pause;
      if (offline()) {
        readCopy();
        co_return;
      }
      continue;
    }

    if (failures > 0) Log::Info(d.owner + ": the " + d.what + " came in after " + std::to_string(failures + 1) + " tries");
    if (sheet) sheet->in = true;
    if (LoadinScreen* l = d.loading()) {
      l->LoadGame();
      l->error = false;
    }
    std::string path = Files::PersistentDataPath() + "/" + d.name + ".csv";
    std::string fileError;
    if (Files::WriteAllText(path, request->body, &fileError)) {
      std::string().swap(request->body);  // the copy on disk is read from now on: let the memory go
      ReadFile(d, path);
    } else {
      // A full disk or a read-only folder must not cost the game its sheet: it is read from memory.
      Log::Warning(d.owner + ": " + fileError + "; the " + d.what + " is used from memory this run");
      CsvReader fromMemory = CsvReader::FromText(std::move(request->body));
      d.read(fromMemory);
    }
    co_return;
  }
}
