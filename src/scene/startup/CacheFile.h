#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/ByteSource.h"

// A file a start can rebuild when it must: its bytes go with the key of the build that wrote them and
// a checksum, so a file from another build, a foreign one, one cut short or one damaged reads as absent.
class CacheFile {
 public:
  static constexpr uint32_t FORMAT = 2;

  static std::string Wrap(const std::string& key, std::string_view payload);
  // The payload (a view into file), or nullopt with the reason in *why.
  static std::optional<std::string_view> Unwrap(std::string_view file, const std::string& key,
                                                std::string* why = nullptr);

  // Replaces path atomically (readers see the old file or the new one, whole).
  static bool Save(const std::string& path, const std::string& key, std::string_view payload,
                   std::string* error = nullptr);
  // Checks path whole, through a small buffer, and answers its payload, read from the open file as it
  // is asked for (so what is never asked for never comes into memory); nullptr, with the reason in *why,
  // when the file is missing or unusable. The file is only ever replaced whole (a new one renamed over
  // it), which leaves the one opened here readable as it was.
  // A file larger than maxBytes is refused unread.
  static std::shared_ptr<const ByteSource> Open(const std::string& path, const std::string& key,
                                                std::string* why = nullptr, uint64_t maxBytes = UINT64_MAX);

  // A 64-bit checksum of the bytes; any change of one bit changes it.
  static uint64_t Checksum(std::string_view bytes);
};
