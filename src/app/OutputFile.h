#pragma once
#include <optional>
#include <string>
#include <string_view>

// Where the run's outputs go (dumps, screenshots). A regular file (or a new one) is replaced whole,
// so a failed write leaves no partial file; a device or a pipe (/dev/null, /dev/stdout) is written
// in place, never replaced. Every write and the close are checked; false with *error naming the file.
class OutputFile {
 public:
  // privateFile: a new or replaced regular file is readable by its owner only (the store dump may
  // hold a bound account).
  static bool Write(const std::string& path, std::string_view bytes, std::string* error, bool privateFile = false);
  static bool WriteStandardOutput(std::string_view bytes, std::string* error);

  // The file path names once its links are followed, as the kernel follows them (a link another user
  // left in a world-writable sticky folder is refused); nullopt with the reason in *why.
  static std::optional<std::string> FinalTarget(const std::string& path, std::string* why);

 private:
  static constexpr int MAX_LINKS = 40;  // as the kernel's limit on a chain of links
};
