/*
 * Opens regular files under a size cap and hands their bytes over as one string or as a stream.
 * Both ways share one open step, which examines the descriptor it has just obtained rather than
 * the path, and which passes that descriptor on only when every check holds. The whole-file read
 * then closes it on each way out, while the stream keeps it until it is destroyed. The size seen
 * at opening is only a starting point, so both readers count against the cap again as bytes
 * arrive.
 */
#include "engine/io/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <streambuf>

namespace {
FileReader::Opened Refused(std::string problem, int error) {
  FileReader::Opened o;
  o.problem = std::move(problem);
  o.error = error;
  return o;
}

// Reads the open file from its start and stops at the cap, so a file that grows meanwhile cannot swamp us.
class CappedFileBuffer final : public std::streambuf {
 public:
  CappedFileBuffer(int fd, uint64_t maxBytes) : fd_(fd), left_(maxBytes) {}
  ~CappedFileBuffer() override { ::close(fd_); }

 protected:
  // Refills only once the buffer is used up. A read error ends the stream just as the end of the
  // file or the cap does, so a caller cannot tell the three apart.
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (left_ == 0) return traits_type::eof();
    const size_t want = size_t(std::min<uint64_t>(sizeof buffer_, left_));
    ssize_t n;
    do {
      n = ::read(fd_, buffer_, want);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return traits_type::eof();
    left_ -= uint64_t(n);
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  int fd_;
  uint64_t left_;
  char buffer_[64 * 1024];
};

class CappedFileStream final : public std::istream {
 public:
  // The base is built before buffer_ exists, so it starts with a null buffer, which sets badbit;
  // rdbuf() then attaches the real one and clears that state.
  CappedFileStream(int fd, uint64_t maxBytes) : std::istream(nullptr), buffer_(fd, maxBytes) { rdbuf(&buffer_); }

 private:
  CappedFileBuffer buffer_;
};
}  // namespace

std::string FileReader::SizeText(uint64_t bytes) {
  // Only exact multiples get a larger unit: 2097152 gives "2 MiB", but 1536 stays "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileReader::Opened FileReader::Open(const std::string& path, uint64_t maxBytes) {
  if (path.empty()) return Refused("has an empty name", ENOENT);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    return Refused(std::string("cannot be opened: ") + std::strerror(err), err);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    return Refused(std::string("cannot be read: ") + std::strerror(err), err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode)) return Refused("is a directory, not a file", EISDIR);
    return Refused("is not a regular file (a device, a pipe or a socket)", ENODEV);
  }
  if (uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    return Refused("is larger than " + SizeText(maxBytes), EFBIG);
  }
  Opened o;
  o.fd = fd;
  o.size = uint64_t(st.st_size);
  return o;
}

std::optional<std::string> FileReader::Read(const std::string& path, size_t maxBytes, std::string* problem,
                                            int* error) {
  Opened o = Open(path, maxBytes);
  if (o.fd < 0) {
    if (problem) *problem = o.problem;
    if (error) *error = o.error;
    return std::nullopt;
  }
  // Read straight into a string of the file's size, plus one byte that shows a file grown past the cap.
  const size_t limit = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
  // The spare byte lets an unchanged file finish without growing the string: 100 bytes fill 100 of
  // 101, and the next read answers 0.
  std::string text(size_t(o.size) + 1, '\0');
  size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      if (used >= limit) break;
      // Reached when the file holds more than its size promised. One that reports 0 bytes, as many
      // under /proc do, starts at 1 and grows to 1 * 2 + 65536 = 65538, or to limit if that is
      // less.
      text.resize(std::min(text.size() * 2 + 64 * 1024, limit));
    }
    ssize_t n = ::read(o.fd, text.data() + used, text.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(o.fd);
      if (problem) *problem = std::string("cannot be read: ") + std::strerror(err);
      if (error) *error = err;
      return std::nullopt;
    }
    if (n == 0) break;
    used += size_t(n);
  }
  ::close(o.fd);
  if (used > maxBytes) {
    if (problem) *problem = "is larger than " + SizeText(maxBytes);
    if (error) *error = EFBIG;
    return std::nullopt;
  }
  text.resize(used);
  return text;
}

std::unique_ptr<std::istream> FileReader::OpenStream(const std::string& path, uint64_t maxBytes, Opened* refused) {
  Opened o = Open(path, maxBytes);
  if (o.fd < 0) {
    if (refused) *refused = o;
    return nullptr;
  }
  return std::make_unique<CappedFileStream>(o.fd, maxBytes);
}
