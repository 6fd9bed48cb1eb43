#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/HttpRequest.h"

// GET requests over libcurl's multi interface, advanced without blocking once per frame.
// Main thread only; no background threads. A file:// address is read by the game itself inside Poll,
// capped like an answer: only a regular file is read, so a FIFO or device never blocks the frame; a
// missing, unreadable or non-regular file (a directory too) ends as ConnectionError, like an
// unreachable server.
class Http {
 public:
  static constexpr double DEFAULT_CONNECT_SECONDS = 10.0;
  static constexpr double DEFAULT_TOTAL_SECONDS = 30.0;
  static constexpr size_t DEFAULT_MAX_BODY_BYTES = 16u * 1024u * 1024u;
  static constexpr long MAX_REDIRECTS = 5;

  Http();
  ~Http();  // in-flight requests end as ConnectionError, their callbacks are not run
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts a GET and returns at once; the request completes in a later Poll or WaitForInFlight.
  std::shared_ptr<HttpRequest> Get(const std::string& url);
  void Poll();             // never blocks; runs completion callbacks of requests that ended
  void WaitForInFlight();  // blocks until every request (also those started by callbacks) ended
  bool HasInFlight() const;

  // Applies to requests started afterwards; a value <= 0 means no limit.
  void SetTimeouts(double connectSeconds, double totalSeconds);
  void SetMaxBodyBytes(size_t bytes);  // a longer answer ends as DataProcessingError
  // The certificate authorities (a PEM file) that HTTPS servers are checked against, instead of the
  // system's: for a service with a private authority. Empty: the system's. Peers are always verified.
  void SetCaFile(const std::string& pemPath);

  static Http* Current();
  static void SetCurrent(Http* http);

 private:
  struct Transfer;
  struct LocalRead {
    std::shared_ptr<HttpRequest> request;
    std::string path;  // decoded from the address; empty when it has none
    size_t maxBodyBytes;
  };
  void Pump();  // one non-blocking step of every transfer; finished ones move to ready
  void ReadLocal(LocalRead& read);
  void RunCallbacks();
  void Finish(Transfer& t, int code);

  void* multi = nullptr;  // CURLM*, made by the first network request
  bool multiFailed = false;
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<LocalRead> localReads;  // file:// requests, read at the next Pump
  std::vector<std::shared_ptr<HttpRequest>> ready;  // ended, callback not run yet
  double connectSeconds = DEFAULT_CONNECT_SECONDS;
  double totalSeconds = DEFAULT_TOTAL_SECONDS;
  size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
  std::string caFile;
};
