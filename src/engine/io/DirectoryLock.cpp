#include "engine/io/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr size_t HOLDER_TEXT_MAX = 31;

long ReadHolder(int fd) {
  char text[HOLDER_TEXT_MAX + 1] = {};
  ssize_t n = ::pread(fd, text, HOLDER_TEXT_MAX, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  long pid = std::strtol(text, &end, 10);
  return end != text && pid > 0 ? pid : 0;
}

// Best effort: only the id quoted in another process's message depends on it, never the lock.
void WriteHolder(int fd, const std::string& text) {
  if (::ftruncate(fd, 0) != 0 || text.empty()) return;
  [[maybe_unused]] ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
}

int LockNow(int fd) {
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}
}  // namespace

DirectoryLock::~DirectoryLock() { Release(); }

DirectoryLock::Result DirectoryLock::Acquire(const std::string& dir, std::string* error, long* holder) {
  Release();
  if (holder) *holder = 0;
  const std::string path = dir + "/" + FILE_NAME;
  // Close-on-exec: a program the game starts must not keep the lock after the game ends.
  int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (file < 0) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  const int err = LockNow(file);
  if (err == EWOULDBLOCK) {
    if (holder) *holder = ReadHolder(file);
    ::close(file);
    return Result::HeldElsewhere;
  }
  if (err != 0) {
    if (error) *error = "cannot lock " + path + ": " + std::strerror(err);
    ::close(file);
    return Result::Failed;
  }
  fd = file;
  WriteHolder(fd, std::to_string(::getpid()) + "\n");
  return Result::Locked;
}

void DirectoryLock::Release() {
  if (fd < 0) return;
  // The file stays: removing it would let a newcomer lock a fresh file while another still holds the old.
  WriteHolder(fd, "");
  ::close(fd);
  fd = -1;
}
