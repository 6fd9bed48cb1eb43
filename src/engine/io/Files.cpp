#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
struct Paths {
  std::string persistent;
  bool persistentReady = false;
  std::string assets;
};
Paths& State() {
  static Paths p;
  return p;
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string ErrnoText(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

std::string DefaultPersistentPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + Files::APP_FOLDER;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/" + Files::APP_FOLDER;
  return std::string(Files::APP_FOLDER) + "-data";  // no home: beside the working directory
}

std::string DefaultAssetsPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return (exe.parent_path() / "assets").string();
}

bool WriteFully(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

std::string Files::PersistentDataPath() {
  Paths& s = State();
  if (s.persistent.empty()) s.persistent = DefaultPersistentPath();
  if (!s.persistentReady) {
    std::string error;
    s.persistentReady = EnsureDirectory(s.persistent, &error);
    if (!s.persistentReady) Log::Warning("Cannot create the data directory: " + error);
  }
  return s.persistent;
}

void Files::SetPersistentDataPath(const std::string& dir) {
  State().persistent = dir;
  State().persistentReady = false;
}

std::string Files::AssetsPath() {
  if (State().assets.empty()) State().assets = DefaultAssetsPath();
  return State().assets;
}

void Files::SetAssetsPath(const std::string& dir) { State().assets = dir; }

bool Files::EnsureDirectory(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    SetError(error, "Cannot create a directory with an empty name");
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::error_code statError;
  if (fs::is_directory(dir, statError)) return true;
  SetError(error, "Cannot create directory " + dir + ": " + (ec ? ec.message() : "a file has that name"));
  return false;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

bool Files::WriteAllText(const std::string& path, const std::string& text, std::string* error) {
  if (path.empty()) {
    SetError(error, "Cannot write a file with an empty name");
    return false;
  }
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    SetError(error, ErrnoText("Cannot write", path, errno));
    return false;
  }
  // mkstemp makes the file private; keep an existing file's mode, else the usual 0644.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    SetError(error, ErrnoText("Cannot write", path, err));
  }
  return ok;
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, ErrnoText("Cannot read", path, errno));
    return std::nullopt;
  }
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      SetError(error, ErrnoText("Cannot read", path, err));
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}
