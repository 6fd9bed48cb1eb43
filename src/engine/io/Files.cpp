/*
 * Finds the app's directories and reads and writes whole files in them. The data and assets paths
 * sit in one shared state, filled in on first use or by their setters, while the cache path is
 * worked out from the environment at each call. The public write functions differ only in the
 * flags they give one common routine, which fills a temporary beside the target and renames it
 * into place. The name pattern of those temporaries is shared with the cleanup, which recognises
 * leftovers by it.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/FileReader.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view TEMP_MARK = ".tmp-";  // then TEMP_SUFFIX letters or digits
constexpr size_t TEMP_SUFFIX = 6;
constexpr int TEMP_NAME_TRIES = 100;

struct Paths {
  std::string persistent;
  bool persistentReady = false;
  bool persistentWarned = false;  // a missing data directory is said once, not at every use
  std::string assets;
};
// Built on the first call, so it is ready even if a static initialiser elsewhere asks for a path.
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

// A variable that is unset, empty or relative is passed over, so XDG_DATA_HOME="data" falls
// through to HOME.
std::string DefaultPersistentPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + Files::APP_FOLDER;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/" + Files::APP_FOLDER;
  return std::string(Files::APP_FOLDER) + "-data";  // no home: beside the working directory
}

// The link names the running program, so the result does not depend on the working directory; only
// when it cannot be read does a relative "assets" stand in.
std::string DefaultAssetsPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return (exe.parent_path() / "assets").string();
}

// write() may take only part of the text, so the loop carries on from done. After an error, errno
// is left for the caller to report.
bool WriteFully(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Must accept every character in NAME_CHARS, or the cleanup would overlook some temporaries.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Opens a new, empty temporary beside path; the mode is filtered by the umask as for any new file.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temp) {
  static const char NAME_CHARS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // One generator per thread needs no lock, and the process id in the upper 32 bits helps keep two
  // processes from drawing the same names.
  thread_local std::mt19937_64 rng{std::random_device{}() ^ (uint64_t(::getpid()) << 32)};
  for (int tries = 0; tries < TEMP_NAME_TRIES; ++tries) {
    temp = path;
    temp += TEMP_MARK;
    // The - 1 leaves out the terminating NUL, so the pick is among 62 characters.
    for (size_t i = 0; i < TEMP_SUFFIX; ++i) temp += NAME_CHARS[rng() % (sizeof NAME_CHARS - 1)];
    // O_EXCL fails on a name already taken, even by a symbolic link, so an existing file is never
    // written into. Only that failure is worth another name; others are returned at once.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The rename comes last, after writing, syncing and closing have all succeeded, so until then path
// keeps its old content and a failure costs only the temporary. The temporary lies in the same
// folder because rename() cannot cross file systems.
bool WriteReplacing(const std::string& path, std::initializer_list<std::string_view> parts, bool personal,
                    bool durable, std::string* error) {
  if (path.empty()) {
    SetError(error, "Cannot write a file with an empty name");
    return false;
  }
  std::string temp;
  // Personal text starts at 0600, so others cannot open the temporary while it is being filled.
  int fd = CreateTemporary(path, personal ? 0600 : 0666, temp);
  if (fd < 0) {
    const int err = errno;
    std::error_code ec;
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    // A folder that is there but makes no new files (/proc, /sys) says "No such file", which misleads.
    if (err == ENOENT && fs::is_directory(folder, ec)) {
      SetError(error, "Cannot write " + path + ": the file cannot be written (its folder " + folder.string() +
                          " takes no new files)");
    } else {
      SetError(error, ErrnoText("Cannot write", path, err));
    }
    return false;
  }
  // A replaced file keeps its mode, except that personal text never stays readable by others.
  struct stat old {};
  // An old mode of 0644 becomes 0644 & 0700 = 0600 for personal text and stays 0644 otherwise.
  // Unlike the mode given to open(), this one is not filtered by the umask.
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & (personal ? 0700 : 07777));
  }
  bool ok = true;
  for (std::string_view part : parts) ok = ok && WriteFully(fd, part);
  ok = ok && (!durable || ::fsync(fd) == 0);
  // After a failed part the short circuit skips the remaining parts and the fsync, so errno still
  // belongs to the first failure.
  int err = errno;
  // close() can report a write error that was held back until now. It is taken up only if nothing
  // failed earlier, so the first reason is the one reported.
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
}  // namespace

// Until the directory exists, each call tries again to create it. The path is returned even when
// that fails, so a caller must still expect its own file operations to fail.
std::string Files::PersistentDataPath() {
  Paths& s = State();
  if (s.persistent.empty()) s.persistent = DefaultPersistentPath();
  if (!s.persistentReady) {
    std::string error;
    s.persistentReady = EnsureDirectory(s.persistent, &error);
    if (!s.persistentReady && !s.persistentWarned) {
      s.persistentWarned = true;
      Log::Warning("data directory: " + error);
    }
  }
  return s.persistent;
}

// Clearing both flags makes the next use create the new directory and allows a fresh warning. An
// empty dir brings the default back.
void Files::SetPersistentDataPath(const std::string& dir) {
  State().persistent = dir;
  State().persistentReady = false;
  State().persistentWarned = false;
}

std::string Files::AssetsPath() {
  if (State().assets.empty()) State().assets = DefaultAssetsPath();
  return State().assets;
}

void Files::SetAssetsPath(const std::string& dir) { State().assets = dir; }

// Reads only the environment and leaves State() alone, which other threads could not share without
// a lock.
std::string Files::CachePath() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + Files::APP_FOLDER;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/" + Files::APP_FOLDER;
  return "";
}

bool Files::EnsureDirectory(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    SetError(error, "Cannot create a directory with an empty name");
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::error_code statError;
  // The final state decides, not ec: a directory that another process made in the meantime counts
  // as success.
  if (fs::is_directory(dir, statError)) return true;
  SetError(error, "Cannot create directory " + dir + ": " + (ec ? ec.message() : "a file has that name"));
  return false;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

bool Files::WriteAllText(const std::string& path, const std::string& text, std::string* error) {
  return WriteReplacing(path, {text}, false, true, error);
}

bool Files::WriteCacheFile(const std::string& path, std::initializer_list<std::string_view> parts,
                           std::string* error) {
  return WriteReplacing(path, parts, false, false, error);
}

bool Files::WritePrivateText(const std::string& path, const std::string& text, std::string* error) {
  return WriteReplacing(path, {text}, true, true, error);
}

bool Files::IsTemporaryName(const std::string& name) {
  // The tail is 5 + 6 = 11 characters. For "save.json.tmp-aB3xY9", 20 long, mark is 9, where
  // ".tmp-" begins; ".tmp-aB3xY9" alone is refused.
  const size_t tail = TEMP_MARK.size() + TEMP_SUFFIX;
  if (name.size() <= tail) return false;  // the name of the file being written comes first
  const size_t mark = name.size() - tail;
  if (name.compare(mark, TEMP_MARK.size(), TEMP_MARK) != 0) return false;
  for (size_t i = mark + TEMP_MARK.size(); i < name.size(); ++i) {
    if (!IsNameChar(name[i])) return false;
  }
  return true;
}

int Files::RemoveStaleTemporaries(const std::string& dir) {
  std::error_code ec;
  int removed = 0;
  // increment(ec) reports errors where ++ would throw. An error ends the walk, and the count so
  // far is returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!IsTemporaryName(p.filename().string())) continue;
    std::error_code statError;
    if (!fs::is_regular_file(fs::symlink_status(p, statError))) continue;  // never follow a link out of dir
    if (::unlink(p.c_str()) == 0) {
      ++removed;
    } else {
      Log::Warning(ErrnoText("Cannot remove the stale temporary file", p.string(), errno));
    }
  }
  return removed;
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::string* error, size_t maxBytes) {
  std::string problem;
  std::optional<std::string> text = FileReader::Read(path, maxBytes, &problem);
  if (!text) SetError(error, "Cannot read " + path + ": " + problem);
  return text;
}
