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
  std::string why;
  const std::optional<std::string> target = FinalTarget(path, &why);
  if (!target) return Fail(error, path, why);
  struct stat st {};
  if (::stat(target->c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fail(error, path, "it is a directory");
    if (!S_ISREG(st.st_mode)) return WriteInPlace(path, bytes, error);
  }
  // Replaced by a rename in the folder of the file itself, so a link keeps pointing at the new file.
  bool written = privateFile ? Files::WritePrivateText(*target, std::string(bytes), &why)
                             : Files::WriteAllText(*target, std::string(bytes), &why);
  if (written) return true;
  if (error) *error = why;
  return false;
}

std::optional<std::string> OutputFile::FinalTarget(const std::string& path, std::string* why) {
  namespace fs = std::filesystem;
  fs::path at = path;
  for (int hops = 0; hops < MAX_LINKS; ++hops) {
    struct stat link {};
    if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return at.string();
    // The kernel's rule for links in a shared folder such as /tmp: one that another user planted there
    // is not followed, so a dump cannot be turned into a write over somebody else's file.
    const fs::path folder = at.has_parent_path() ? at.parent_path() : fs::path(".");
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH) &&
        link.st_uid != ::geteuid() && link.st_uid != dir.st_uid) {
      if (why) *why = "it is a link in the shared folder " + folder.string() + " that another user made; it is not followed";
      return std::nullopt;
    }
    std::error_code ec;
    fs::path next = fs::read_symlink(at, ec);
    if (ec) {
      if (why) *why = ec.message();
      return std::nullopt;
    }
    at = next.is_absolute() ? next : folder / next;
  }
  if (why) *why = std::strerror(ELOOP);
  return std::nullopt;
}

bool OutputFile::WriteStandardOutput(std::string_view bytes, std::string* error) {
  // Text still buffered in stdout must go out first, because WriteAll bypasses that buffer and
  // would overtake it.
  std::fflush(stdout);
  if (WriteAll(STDOUT_FILENO, bytes)) return true;
  if (error) *error = std::string("Cannot write to standard output: ") + std::strerror(errno);
  return false;
}
