#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Bytes read where they lie, when asked for: a range of an open file (read with pread, so readers on
// several threads need no lock, and renaming another file over it or removing it leaves what was
// opened readable) or a string held in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Copies n bytes from offset into out; false when they are not all there or the read fails.
  virtual bool Read(uint64_t offset, void* out, size_t n) const = 0;
  // What the bytes are, for messages (a file's path).
  virtual std::string Name() const = 0;

  static std::shared_ptr<const ByteSource> OfString(std::string bytes, std::string name = "memory");
  // The regular file at path of at most maxBytes, opened through FileReader; nullptr with the reason in *error.
  static std::shared_ptr<const ByteSource> OpenFile(const std::string& path, std::string* error = nullptr,
                                                    uint64_t maxBytes = UINT64_MAX);
  // Bytes [offset, offset + size) of source, cut to what it holds.
  static std::shared_ptr<const ByteSource> Slice(std::shared_ptr<const ByteSource> source, uint64_t offset,
                                                 uint64_t size);
};
