// The engine's Http in the page: GETs through the browser's fetch (emscripten_fetch, asynchronous),
// ended by the browser between frames and reported in the next Poll, with the desktop's result kinds
// and messages, so the game's retries behave the same. The browser checks certificates itself: a CA
// file set through SetCaFile is not used here.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "engine/io/HttpFailures.h"
#include "engine/io/UrlText.h"

namespace {
unsigned long ToMillis(double seconds) { return seconds <= 0 ? 0 : static_cast<unsigned long>(seconds * 1000.0); }

// The answer's Content-Type, as libcurl gives it on the desktop (the sheet loader refuses a web page).
std::string ContentType(emscripten_fetch_t* f) {
  size_t length = emscripten_fetch_get_response_headers_length(f);
  if (length == 0) return "";
  std::string headers(length + 1, '\0');
  emscripten_fetch_get_response_headers(f, headers.data(), headers.size());
  std::string type;
  if (char** pairs = emscripten_fetch_unpack_response_headers(headers.c_str())) {
    for (size_t i = 0; pairs[i] && pairs[i + 1]; i += 2) {
      if (strcasecmp(pairs[i], "content-type") == 0) type = pairs[i + 1];
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
  }
  while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.erase(type.begin());
  return type;
}
}  // namespace

struct Http::Transfer {
  std::shared_ptr<HttpRequest> request;
  emscripten_fetch_t* fetch = nullptr;
  size_t maxBodyBytes = 0;
  bool ended = false;
  int status = 0;             // 0: no answer came
  std::string statusText;
  std::string body;
  std::string contentType;
  bool timedOut = false;

  static void OnEnd(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t) return;
    t->ended = true;
    t->status = f->status;
    t->statusText = f->statusText;
    if (f->data && f->numBytes > 0) t->body.assign(f->data, size_t(f->numBytes));
    t->contentType = ContentType(f);
    t->timedOut = f->readyState != 4 && f->status == 0;
  }
};

Http::Http() { multi = nullptr; }  // no libcurl in the page

Http::~Http() {
  for (auto& t : transfers) {
    t->request->result = HttpResult::ConnectionError;
    t->request->error = HttpFailures::CANCELLED;
    if (t->fetch) {
      t->fetch->userData = nullptr;
      emscripten_fetch_close(t->fetch);
    }
  }
  if (Current() == this) SetCurrent(nullptr);
}

bool Http::HasInFlight() const { return !transfers.empty() || !ready.empty(); }

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) {
  auto request = std::make_shared<HttpRequest>();
  request->url = url;
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->maxBodyBytes = maxBodyBytes;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Transfer::OnEnd;
  attr.onerror = &Transfer::OnEnd;
  attr.userData = t.get();
  // The browser has no separate connect limit: the whole request gets the total one.
  attr.timeoutMSecs = ToMillis(totalSeconds > 0 ? totalSeconds : connectSeconds);
  const std::string encoded = UrlText::EncodeForRequest(url);
  t->fetch = emscripten_fetch(&attr, encoded.c_str());
  if (!t->fetch) {
    request->result = HttpResult::ConnectionError;
    request->error = "Cannot start the request";
    Log::Warning("HTTP GET " + UrlText::ForLog(url) + " failed: " + request->error);
    ready.push_back(request);
    return request;
  }
  transfers.push_back(std::move(t));
  return request;
}

void Http::Finish(Transfer& t, int) {
  HttpRequest& r = *t.request;
  r.status = t.status;
  r.contentType = std::move(t.contentType);
  if (t.status >= 400) {
    r.result = HttpResult::ProtocolError;
    r.error = "HTTP " + std::to_string(t.status) + (t.statusText.empty() ? "" : " " + t.statusText);
    r.body = std::move(t.body);
  } else if (t.status == 0) {
    r.result = HttpResult::ConnectionError;
    r.error = t.timedOut ? "Timeout was reached" : "Could not connect to the server";
  } else if (t.maxBodyBytes > 0 && t.body.size() > t.maxBodyBytes) {
    r.result = HttpResult::DataProcessingError;
    r.error = HttpFailures::BodyTooLarge(t.maxBodyBytes);
  } else {
    r.result = HttpResult::Success;
    r.body = std::move(t.body);
  }
  r.error = UrlText::ScrubQuery(r.error, r.url);
  HttpFailures::Report(r);
}

void Http::ReadLocal(LocalRead&) {}  // the page reads no local files: a file:// address goes to fetch

void Http::Pump() {
  for (auto it = transfers.begin(); it != transfers.end();) {
    Transfer& t = **it;
    if (!t.ended) {
      ++it;
      continue;
    }
    Finish(t, 0);
    emscripten_fetch_close(t.fetch);
    ready.push_back(t.request);
    it = transfers.erase(it);
  }
}

// The page cannot wait: the browser ends its requests only between frames. What has ended is reported;
// the rest is left, as at the end of the page nothing reads it.
void Http::WaitForInFlight() {
  Pump();
  RunCallbacks();
}
