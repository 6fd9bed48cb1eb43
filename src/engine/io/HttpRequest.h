#pragma once
#include <functional>
#include <string>

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// One GET made by Http. Filled on the main thread when the transfer ends; read-only for callers.
class HttpRequest {
 public:
  bool IsDone() const { return result != HttpResult::InProgress; }
  bool Succeeded() const { return result == HttpResult::Success; }
  static const char* ResultName(HttpResult r);

  std::string url;  // as requested; its query may hold an access key, so print UrlText::ForLog(url)
  HttpResult result = HttpResult::InProgress;
  long status = 0;    // HTTP status code; 0 for file:// and when no answer came
  std::string error;  // empty on success; never holds the address's query
  std::string contentType;  // the answer's Content-Type as sent ("text/csv; charset=utf-8"); empty when none
  std::string body;   // the answer as received (kept for an HTTP error status, empty on other failures)
  bool logFailure = true;  // false: the caller tells of a failure itself (set it before the next Poll)
  // Runs once on the main thread, from Http::Poll or Http::WaitForInFlight, after the fields are set.
  std::function<void(HttpRequest&)> onComplete;
};
