#pragma once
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
};
