#include "game/data/SheetDownload.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "game/data/DataServer.h"
#include "game/startup/LoadinScreen.h"

Routine DownloadSheet(SheetDownload d) {
  Http* http = Http::Current();
  if (!http) {
    Log::Error(d.owner + ": no HTTP service; the " + d.what + " cannot be loaded");
    co_return;
  }
  std::string urlError;
  const auto url = DataServer::SheetUrl(d.name, &urlError);
  if (!url) {
    // The address comes from the settings and cannot change during the run: retrying would not help.
    Log::Error(d.owner + ": " + urlError + "; the " + d.what + " is not loaded");
    if (LoadinScreen* l = d.loading()) l->error = true;
    co_return;
  }
  for (;;) {
    if (d.attempts) ++*d.attempts;
    auto request = http->Get(*url);
    Wait answered = WaitUntil([request] { return request->IsDone(); });
    co_await answered;

    if (!request->Succeeded()) {
      Log::Error(request->error);
      if (LoadinScreen* l = d.loading()) l->error = true;
      co_await WaitForSecondsRealtime(d.retrySeconds);
      continue;
    }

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
