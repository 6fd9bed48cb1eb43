#include "engine/io/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
  lastError = 0;
  if (holder) *holder = 0;
  const std::string path = dir + "/" + FILE_NAME;
  auto failed = [&](const std::string& what, int err) {
    lastError = err;
    if (error) *error = what + " " + path + ": " + std::strerror(err);
    return Result::Failed;
  };
  // Close-on-exec: a program the game starts must not keep the lock after the game ends.
  int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (file < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A lock file we may only read (a read-only disk, one left by another user) still takes a lock.
    const int writeError = errno;
    file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (file < 0) return failed("cannot open", errno == ENOENT ? writeError : errno);
  }
  if (file < 0) return failed("cannot open", errno);
  struct stat st {};
  if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    ::close(file);
    lastError = err;
    if (error) *error = "cannot open " + path + ": " + (err == EISDIR ? "it is a folder" : "it is not a regular file");
    return Result::Failed;
  }
  const int err = LockNow(file);
  if (err == EWOULDBLOCK) {
    if (holder) *holder = ReadHolder(file);
    ::close(file);
    return Result::HeldElsewhere;
  }
  if (err != 0) {
    ::close(file);
    return failed("cannot lock", err);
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
