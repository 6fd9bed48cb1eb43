#pragma once
#include <cstddef>
#include <optional>
#include <string>

// Reads a file the user named (the settings file, a script): regular files only and never more than
// a cap, so a link to /dev/zero, a FIFO or a huge file can neither hang nor swamp the start-up.
class UserFile {
 public:
  static constexpr size_t MAX_SETTINGS_BYTES = 1 << 20;
  static constexpr size_t MAX_SCRIPT_BYTES = 1 << 20;

  // The bytes, or nullopt with what is wrong in plain words, without the path ("is a directory").
  static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string* problem);
  static std::string SizeText(size_t bytes);  // "1 MiB", "512 KiB", "100 bytes"
};
