/*
 * Chooses how to write by what stat finds at the path. Directories are refused, other non-regular
 * files go through the raw descriptor loop in WriteInPlace, and regular or new files go to the
 * Files helpers. Standard output shares that loop, which reports failure through errno.
 */
#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/io/Files.h"

namespace {
bool Fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = "Cannot write " + path + ": " + why;
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  // One write may take only part of the bytes, so the loop goes on from done; a call interrupted
  // by a signal is simply repeated.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero return sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = EIO;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string* error) {
  // Non-blocking open: a FIFO with no reader fails at once rather than waiting for one.
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return Fail(error, path, errno == ENXIO ? "nothing is reading from that pipe" : std::strerror(errno));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bool ok = WriteAll(fd, bytes);
  // Saved before close, which may overwrite errno. A close error counts only when the writing
  // itself succeeded, so the first cause is the one reported.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  return ok || Fail(error, path, std::strerror(err));
}
}  // namespace

bool OutputFile::Write(const std::string& path, std::string_view bytes, std::string* error, bool privateFile) {
  if (path.empty()) return Fail(error, "a file", "the name is empty");
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fail(error, path, "it is a directory");
    if (!S_ISREG(st.st_mode)) return WriteInPlace(path, bytes, error);
  }
  // Through a link to a regular file, replace the file it names rather than the link.
  std::error_code ec;
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(path, ec)) target = std::filesystem::canonical(path, ec);
  // A link that cannot be resolved, such as one whose target does not exist, falls back to the
  // path as given.
  if (ec) target = path;
  std::string why;
  bool written = privateFile ? Files::WritePrivateText(target.string(), std::string(bytes), &why)
                             : Files::WriteAllText(target.string(), std::string(bytes), &why);
  if (written) return true;
  if (error) *error = why;
  return false;
}

bool OutputFile::WriteStandardOutput(std::string_view bytes, std::string* error) {
  // Text still buffered in stdout must go out first, because WriteAll bypasses that buffer and
  // would overtake it.
  std::fflush(stdout);
  if (WriteAll(STDOUT_FILENO, bytes)) return true;
  if (error) *error = std::string("Cannot write to standard output: ") + std::strerror(errno);
  return false;
}
