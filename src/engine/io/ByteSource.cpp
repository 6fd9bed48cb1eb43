/*
 * Gives strings, open files and ranges of either one read interface, handed out as shared pointers
 * to const. Each read checks its range against a size fixed at construction, then copies from
 * memory, calls pread or passes the request to the source below. A read past the end fails whole
 * instead of returning fewer bytes.
 */
#include "engine/io/ByteSource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/io/FileReader.h"

namespace {
class StringBytes final : public ByteSource {
 public:
  StringBytes(std::string bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool Read(uint64_t offset, void* out, size_t n) const override {
    // Compares n with what is left, since offset + n could wrap around; offset is checked first so
    // the subtraction cannot.
    if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
    if (n > 0) std::memcpy(out, bytes_.data() + offset, n);
    return true;
  }
  std::string Name() const override { return name_; }

 private:
  std::string bytes_, name_;
};

// Owns the descriptor and closes it on destruction, so it must not be closed elsewhere.
class FileBytes final : public ByteSource {
 public:
  FileBytes(int fd, uint64_t size, std::string path) : fd_(fd), size_(size), path_(std::move(path)) {}
  ~FileBytes() override { ::close(fd_); }
  uint64_t Size() const override { return size_; }
  bool Read(uint64_t offset, void* out, size_t n) const override {
    if (offset > size_ || n > size_ - offset) return false;
    char* to = static_cast<char*>(out);
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped. On
    // failure, out may already be partly filled.
    while (n > 0) {
      ssize_t got = ::pread(fd_, to, n, off_t(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;  // an error, or the file was cut short under us
      to += got;
      n -= size_t(got);
      offset += uint64_t(got);
    }
    return true;
  }
  std::string Name() const override { return path_; }

 private:
  int fd_;
  uint64_t size_;
  std::string path_;
};

// Shares ownership of its source, so a slice keeps the file open after other holders let go.
class SliceBytes final : public ByteSource {
 public:
  SliceBytes(std::shared_ptr<const ByteSource> source, uint64_t offset, uint64_t size)
      : source_(std::move(source)), offset_(offset), size_(size) {}
  uint64_t Size() const override { return size_; }
  bool Read(uint64_t offset, void* out, size_t n) const override {
    if (offset > size_ || n > size_ - offset) return false;
    return source_->Read(offset_ + offset, out, n);
  }
  std::string Name() const override { return source_->Name(); }

 private:
  std::shared_ptr<const ByteSource> source_;
  uint64_t offset_, size_;
};
}  // namespace

std::shared_ptr<const ByteSource> ByteSource::OfString(std::string bytes, std::string name) {
  return std::make_shared<StringBytes>(std::move(bytes), std::move(name));
}

std::shared_ptr<const ByteSource> ByteSource::OpenFile(const std::string& path, std::string* error,
                                                       uint64_t maxBytes) {
  FileReader::Opened file = FileReader::Open(path, maxBytes);
  if (file.fd < 0) {
    if (error) *error = file.problem;
    return nullptr;
  }
  return std::make_shared<FileBytes>(file.fd, file.size, path);
}

std::shared_ptr<const ByteSource> ByteSource::Slice(std::shared_ptr<const ByteSource> source, uint64_t offset,
                                                    uint64_t size) {
  // Source must not be null. Cutting offset first keeps total - offset from wrapping: of 100
  // bytes, offset 90 with size 20 gives 10 bytes, and offset 120 gives an empty slice.
  const uint64_t total = source->Size();
  offset = std::min(offset, total);
  size = std::min(size, total - offset);
  return std::make_shared<SliceBytes>(std::move(source), offset, size);
}
