/*
 * Reads a whole file into memory under a byte cap, refusing what is not a regular file. Read opens
 * the path, inspects the open descriptor, then loops until end of file, checking the cap before
 * and during the loop. Failures go through Fail, which fills in the message and yields nullopt;
 * SizeText words the cap for it.
 */
#include "app/UserFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
std::optional<std::string> Fail(std::string* problem, const std::string& text) {
  if (problem) *problem = text;
  return std::nullopt;
}
}  // namespace

// Uses the largest unit that divides evenly, so nothing is rounded: 2048 gives "2 KiB", but 1536
// stays "1536 bytes".
std::string UserFile::SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::optional<std::string> UserFile::Read(const std::string& path, size_t maxBytes, std::string* problem) {
  if (path.empty()) return Fail(problem, "has an empty name");
  // Non-blocking, so opening a FIFO nobody writes to returns at once instead of waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return Fail(problem, std::string("cannot be opened: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close() may change errno before the message is built.
    int err = errno;
    ::close(fd);
    return Fail(problem, std::string("cannot be read: ") + std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(problem, S_ISDIR(st.st_mode) ? "is a directory, not a file"
                                             : "is not a regular file (a device, a pipe or a socket)");
  }
  const std::string tooLarge = "is larger than " + SizeText(maxBytes);
  // Turns an oversized file away before reading any of it; exactly maxBytes is still allowed.
  if (size_t(st.st_size) > maxBytes) {
    ::close(fd);
    return Fail(problem, tooLarge);
  }
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return Fail(problem, std::string("cannot be read: ") + std::strerror(err));
    }
    if (n == 0) break;
    text.append(buffer, size_t(n));
    if (text.size() > maxBytes) {  // it grew while we read
      ::close(fd);
      return Fail(problem, tooLarge);
    }
  }
  ::close(fd);
  return text;
}
