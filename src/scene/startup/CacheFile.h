#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A file a start can rebuild when it must: its bytes go with the key of the build that wrote them and
// a checksum, so a file from another build, a foreign one, one cut short or one damaged reads as absent.
class CacheFile {
 public:
  static constexpr uint32_t FORMAT = 1;

  static std::string Wrap(const std::string& key, std::string_view payload);
  // The payload (a view into file), or nullopt with the reason in *why.
  static std::optional<std::string_view> Unwrap(std::string_view file, const std::string& key,
                                                std::string* why = nullptr);

  // Replaces path atomically (readers see the old file or the new one, whole).
  static bool Save(const std::string& path, const std::string& key, std::string_view payload,
                   std::string* error = nullptr);
  // Maps path and hands its payload to use while it is mapped; false, with the reason in *why, when
  // the file is missing or unusable or use answers false.
  static bool Read(const std::string& path, const std::string& key, const std::function<bool(std::string_view)>& use,
                   std::string* why = nullptr);

  // A 64-bit checksum of the bytes; any change of one bit changes it.
  static uint64_t Checksum(std::string_view bytes);
};
