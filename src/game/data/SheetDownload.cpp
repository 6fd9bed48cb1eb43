#include "game/data/SheetDownload.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "game/data/DataServer.h"
#include "game/startup/LoadinScreen.h"

namespace {
constexpr double FAILURE_LOG_SECONDS = 60;  // a sheet that keeps failing is told once, then once a minute

// What the player could play with offline: the copy an earlier run kept, or the one the game ships with.
std::string OfflineCopy(const std::string& name) {
  for (const std::string& path : {Files::PersistentDataPath() + "/" + name + ".csv",
                                  Files::AssetsPath() + "/PelmoraData/" + name + ".csv"})
    if (Files::Exists(path)) return path;
  return "";
}
}  // namespace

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
    d.stored(sheet->copy);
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

    if (!request->Succeeded()) {
      ++failures;
      const double now = Time::unscaledTimeAsDouble();
      if (failures == 1) {
        Log::Error(d.owner + ": " + request->error + "; retrying every " + std::to_string(int(d.retrySeconds)) + " s");
        lastTold = now;
      } else if (now - lastTold >= FAILURE_LOG_SECONDS) {
        Log::Error(d.owner + ": the " + d.what + " still fails after " + std::to_string(failures) +
                   " tries: " + request->error);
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
    if (!Files::WriteAllText(path, request->body, &fileError)) {
      Log::Error(d.owner + ": " + fileError);  // the reason names the file
      co_return;
    }
    std::string().swap(request->body);  // the copy on disk is read from now on: let the memory go
    d.stored(path);
    co_return;
  }
}
