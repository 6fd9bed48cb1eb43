#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>

// The one way the game opens a file to read it: without blocking (a FIFO nobody writes to answers at
// once), regular files only (checked on what was opened, so a swap after a check cannot fool it), and
// never more than a cap, refused before any of it is read. Never throws on I/O errors. Thread-safe.
class FileReader {
 public:
  // An open file, or the problem in plain words without the path ("is a directory, not a file").
  struct Opened {
    int fd = -1;        // owned by the caller; -1 when refused
    uint64_t size = 0;  // the regular file's size when opened
    std::string problem;
    int error = 0;      // the errno that best names the problem (ENOENT, EISDIR, EFBIG...)
  };
  static Opened Open(const std::string& path, uint64_t maxBytes);

  // The whole file, or nullopt with the problem in *problem; a file that grows past the cap while it
  // is read is refused too, having read at most one byte past it.
  // *error, when asked, gets the errno as Opened::error does (EFBIG for a file past the cap).
  static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string* problem = nullptr,
                                         int* error = nullptr);

  // A stream over the file that ends at the cap, for readers that walk a file a piece at a time.
  static std::unique_ptr<std::istream> OpenStream(const std::string& path, uint64_t maxBytes, Opened* refused = nullptr);

  static std::string SizeText(uint64_t bytes);  // "1 MiB", "512 KiB", "100 bytes"
};
