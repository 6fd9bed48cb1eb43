#pragma once
#include <cstddef>
#include <string>

#include "engine/io/HttpRequest.h"

// The failure texts and the warning both of Http's transports give (libcurl on the desktop, the
// browser's fetch in the page), so a failure reads the same wherever the game runs.
namespace HttpFailures {
inline constexpr const char* CANCELLED = "Request cancelled";
std::string BodyTooLarge(size_t maxBodyBytes);
// The warning of a request that did not succeed, unless its caller tells of failures itself.
void Report(const HttpRequest& request);
}  // namespace HttpFailures
