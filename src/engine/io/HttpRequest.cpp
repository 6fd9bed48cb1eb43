/*
 * Gives each request result a fixed text for log lines, and "?" for a value outside the
 * enumeration.
 */
#include "engine/io/HttpRequest.h"

const char* HttpRequest::ResultName(HttpResult r) {
  switch (r) {
    case HttpResult::InProgress:
      return "InProgress";
    case HttpResult::Success:
      return "Success";
    case HttpResult::ConnectionError:
      return "ConnectionError";
    case HttpResult::ProtocolError:
      return "ProtocolError";
    case HttpResult::DataProcessingError:
      return "DataProcessingError";
  }
  return "?";
}
