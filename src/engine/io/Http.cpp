/*
 * Runs network requests side by side on one curl multi handle and reads file addresses through
 * FileReader instead. Get() returns without waiting for an answer: the request sits in localReads
 * or transfers until Pump() settles its result and moves it to ready, where a request that could
 * not start goes directly. Pump() must therefore be called repeatedly, or nothing advances.
 * WaitForInFlight() does so in a loop, together with RunCallbacks(), until all three lists are
 * empty.
 */
#include "engine/io/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/io/FileUrl.h"
#include "engine/io/HttpFailures.h"
#include "engine/io/UrlText.h"

namespace {
// curl takes 0 as "use the default", which for the total time means no limit. A tiny positive time
// is therefore raised to 1: 0.0004 s would otherwise be cut to 0 and lift the limit.
long ToMillis(double seconds) {
  return seconds <= 0.0 ? 0L : std::max(1L, static_cast<long>(seconds * 1000.0));
}

// The local path of a file:// address (empty when it names none usable); absent for other schemes.
std::optional<std::string> LocalPath(const std::string& encodedUrl) {
  if (encodedUrl.size() < 5 || strncasecmp(encodedUrl.c_str(), "file:", 5) != 0) return std::nullopt;
  std::string path;
  // curl's parser is asked only about forms that FileUrl turns away, such as paths with dot
  // segments.
  if (auto plain = FileUrl::Path(encodedUrl)) {
    path = std::move(*plain);
  } else if (CURLU* u = curl_url()) {
    char* decoded = nullptr;
    if (curl_url_set(u, CURLUPART_URL, encodedUrl.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PATH, &decoded, CURLU_URLDECODE) == CURLUE_OK && decoded)
      path = decoded;
    curl_free(decoded);
    curl_url_cleanup(u);
  }
  if (path.find('\0') != std::string::npos) path.clear();  // a %00 cannot be part of a file name
  return path;
}

// Reads a regular file of at most maxBytes into body through FileReader, which never blocks on a FIFO.
HttpResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string& body, std::string& error) {
  if (path.empty()) {
    error = "Not a usable file address";
    return HttpResult::ConnectionError;
  }
  std::string problem;
  int err = 0;
  std::optional<std::string> text = FileReader::Read(path, maxBytes, &problem, &err);
  if (text) {
    body = std::move(*text);
    return HttpResult::Success;
  }
  // Swapping with an empty string gives the memory back, which clear() need not do.
  std::string().swap(body);
  // A file past the cap gets the same result and message as a network answer past it.
  if (err == EFBIG) {
    error = HttpFailures::BodyTooLarge(maxBytes);
    return HttpResult::DataProcessingError;
  }
  error = path + " " + problem;
  return HttpResult::ConnectionError;
}

std::string TrimLine(const char* data, size_t n) {
  std::string s(data, n);
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}
}  // namespace

// One network request under way. curl holds raw pointers to this object and its errorBuffer, so it
// must stay at one address until the easy handle is cleaned up; transfers therefore keeps it
// behind a unique_ptr, which can move without moving it.
struct Http::Transfer {
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  std::string encodedUrl;
  std::string statusLine;  // the last "HTTP/..." line; a redirect or 100 Continue replaces it
  // Copied when the request starts, so a later change of the Http object's cap does not touch it.
  size_t maxBodyBytes = 0;
  bool bodyTooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // curl hands over the body already decoded, so a small compressed answer that unpacks past the
    // cap is stopped here.
    if (t->request->body.size() + n > t->maxBodyBytes) {
      t->bodyTooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    t->request->body.append(data, n);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // curl passes one whole header line per call, without a terminating NUL, hence the explicit
    // lengths.
    if (n >= 5 && std::string(data, 5) == "HTTP/") t->statusLine = TrimLine(data, n);
    return n;
  }
};

// libcurl comes with the first request that is not file:// (see CurlLibrary.cpp).
Http::Http() = default;

// Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
// last, as curl requires. Callers may still share the unfinished requests, so these get a final
// result, but no callback is run here.
Http::~Http() {
  for (auto& t : transfers) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi), t->easy);
    curl_easy_cleanup(t->easy);
    t->request->result = HttpResult::ConnectionError;
    t->request->error = HttpFailures::CANCELLED;
  }
  for (auto& read : localReads) {
    read.request->result = HttpResult::ConnectionError;
    read.request->error = HttpFailures::CANCELLED;
  }
  if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
  if (Current() == this) SetCurrent(nullptr);
}

// Finished requests in ready count too, so WaitForInFlight() does not return before they have been
// handed on.
bool Http::HasInFlight() const { return !transfers.empty() || !localReads.empty() || !ready.empty(); }

// Never returns null. A request that cannot start carries its error and goes to ready, so the
// caller meets it the same way as a later failure.
std::shared_ptr<HttpRequest> Http::Get(const std::string& url) {
  auto request = std::make_shared<HttpRequest>();
  request->url = url;
  std::string encodedUrl = UrlText::EncodeForRequest(url);
  // curl would read a local file inside the perform call, and a FIFO there would block it for ever.
  if (auto path = LocalPath(encodedUrl)) {
    localReads.push_back({request, std::move(*path), maxBodyBytes});
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->encodedUrl = std::move(encodedUrl);
  t->maxBodyBytes = maxBodyBytes;
  // multiFailed limits the attempt and its log line to one. Later requests then get a null easy
  // handle and take the failure branch below.
  if (!multi && !multiFailed) {
    multi = curl_multi_init();
    multiFailed = !multi;
    if (!multi) Log::Error("Http: curl_multi_init failed; every network request will fail");
  }
  t->easy = multi ? curl_easy_init() : nullptr;
  if (!t->easy) {
    request->result = HttpResult::ConnectionError;
    request->error = "Cannot start the request";
    Log::Warning("HTTP GET " + UrlText::ForLog(url) + " failed: " + request->error);
    ready.push_back(request);
    return request;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->encodedUrl.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  // Keeps curl from using signals for its timeouts, which is not safe in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");  // file:// is read by ReadLocal
  // A secure address never follows a redirect to a plain one.
  const bool secure = t->encodedUrl.size() >= 6 && strncasecmp(t->encodedUrl.c_str(), "https:", 6) == 0;
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  // One redirect more ends in CURLE_TOO_MANY_REDIRECTS, which Finish() turns into a ProtocolError.
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());  // copied by curl
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ToMillis(connectSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ToMillis(totalSeconds));
  // Turns away an answer whose announced length is already too large; OnBody() covers one that
  // announces none or unpacks to more.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
  CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi), e);
  if (added != CURLM_OK) {
    curl_easy_cleanup(e);
    request->result = HttpResult::ConnectionError;
    request->error = std::string("Cannot start the request: ") + curl_multi_strerror(added);
    Log::Warning("HTTP GET " + UrlText::ForLog(url) + " failed: " + request->error);
    ready.push_back(request);
    return request;
  }
  transfers.push_back(std::move(t));
  return request;
}

// Must run before the easy handle is cleaned up, since the status and content type are read from
// it. The type string belongs to curl and is copied into the request.
void Http::Finish(Transfer& t, int codeValue) {
  auto code = static_cast<CURLcode>(codeValue);
  HttpRequest& r = *t.request;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  char* type = nullptr;
  if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
  std::string curlText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
  // CURLOPT_FAILONERROR is not set, so curl calls a 404 a completed transfer, and the status has
  // to be checked here.
  if (code == CURLE_OK && r.status >= 400) {
    r.result = HttpResult::ProtocolError;
    r.error = t.statusLine.empty() ? "HTTP " + std::to_string(r.status) : t.statusLine;
  } else if (code == CURLE_OK) {
    r.result = HttpResult::Success;
  } else if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    // When OnBody() refuses data, curl reports only a write error; the flag gives the real cause.
    r.result = HttpResult::DataProcessingError;
    r.error = HttpFailures::BodyTooLarge(t.maxBodyBytes);
  } else if (code == CURLE_OUT_OF_MEMORY) {
    // What curl says of a header line past its limit (a 10 MiB line): the answer, not the memory, is too large.
    r.result = HttpResult::DataProcessingError;
    r.error = "Answer too large (a header line longer than " + std::to_string(CURL_MAX_HTTP_HEADER) + " bytes)";
  } else if (code == CURLE_BAD_CONTENT_ENCODING) {
    r.result = HttpResult::DataProcessingError;
    r.error = curlText;
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    r.result = HttpResult::ProtocolError;
    r.error = curlText;
  } else {
    r.result = HttpResult::ConnectionError;
    r.error = curlText;
  }
  // A ProtocolError keeps its body, since a server often explains the error there; for other
  // failures a partial body is dropped.
  if (r.result != HttpResult::Success && r.result != HttpResult::ProtocolError) r.body.clear();
  r.error = UrlText::ScrubQuery(UrlText::ScrubQuery(r.error, r.url), t.encodedUrl);
  HttpFailures::Report(r);
}

void Http::ReadLocal(LocalRead& read) {
  HttpRequest& r = *read.request;
  r.result = ReadRegularFile(read.path, read.maxBodyBytes, r.body, r.error);
  HttpFailures::Report(r);
}

void Http::Pump() {
  std::vector<LocalRead> reads;
  // Taking the whole list first means that a read queued during the loop waits for the next Pump()
  // and cannot disturb the iteration.
  reads.swap(localReads);
  for (auto& read : reads) {
    ReadLocal(read);
    ready.push_back(read.request);
  }
  if (!multi || transfers.empty()) return;
  auto* m = static_cast<CURLM*>(multi);
  int running = 0;
  curl_multi_perform(m, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // msg points into memory that curl_multi_remove_handle() invalidates, so the handle and the
    // code are copied out beforehand.
    CURL* easy = msg->easy_handle;
    CURLcode code = msg->data.result;
    auto it = std::find_if(transfers.begin(), transfers.end(), [easy](auto& t) { return t->easy == easy; });
    if (it == transfers.end()) continue;
    Finish(**it, code);
    curl_multi_remove_handle(m, easy);
    curl_easy_cleanup(easy);
    // Must come before the erase, which destroys the Transfer and its hold on the request.
    ready.push_back((*it)->request);
    transfers.erase(it);
  }
}

void Http::WaitForInFlight() {
  while (HasInFlight()) {
    Pump();
    // Sleeps until a socket has something to do, at most 100 ms, so the loop does not spin. With
    // only local reads there is nothing to wait for.
    if (!transfers.empty()) curl_multi_poll(static_cast<CURLM*>(multi), nullptr, 0, 100, nullptr);
    RunCallbacks();
  }
}
