// What Http does the same over either transport: its settings, the current instance, and running the
// callbacks of ended requests. Http.cpp (libcurl) and the page's FetchHttp.cpp hold the transfers.
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "engine/io/HttpFailures.h"
#include "engine/io/UrlText.h"

namespace {
Http* current = nullptr;
}  // namespace

std::string HttpFailures::BodyTooLarge(size_t maxBodyBytes) {
  return "Response body larger than " + std::to_string(maxBodyBytes) + " bytes";
}

void HttpFailures::Report(const HttpRequest& r) {
  if (r.result == HttpResult::Success || !r.logFailure) return;
  Log::Warning("HTTP GET " + UrlText::ForLog(r.url) + " failed (" + HttpRequest::ResultName(r.result) + "): " +
               r.error);
}

Http* Http::Current() { return current; }
void Http::SetCurrent(Http* http) { current = http; }

void Http::SetTimeouts(double connect, double total) {
  connectSeconds = connect;
  totalSeconds = total;
}

void Http::SetMaxBodyBytes(size_t bytes) { maxBodyBytes = bytes; }
void Http::SetCaFile(const std::string& pemPath) { caFile = pemPath; }

void Http::RunCallbacks() {
  std::vector<std::shared_ptr<HttpRequest>> batch;
  batch.swap(ready);  // a callback may start new requests
  for (auto& r : batch) {
    if (!r->onComplete) continue;
    auto callback = std::move(r->onComplete);  // runs once, and drops what it captured
    r->onComplete = nullptr;
    Log::Guard("Http completion callback", [&] { callback(*r); });
  }
}

void Http::Poll() {
  Pump();
  RunCallbacks();
}
