/*
 * Looks after the store file and the SQLite logs beside it as plain files, and turns a failure
 * into a reason and advice the player can act on. No state is kept between calls; what ties the
 * functions together is the suffix list, since the file's path plus a suffix names each log.
 * MakePrivate hands an existing file to RepairModes, and Diagnose consults InTheWay before it
 * tests permissions. InTheWay and Diagnose only look at the disk, while MakePrivate, RepairModes
 * and SetAside change it.
 */
#include "engine/prefs/PreferenceFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int MAX_ASIDE_TRIES = 1000;

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A user without an entry, or one whose entry does not fit the buffer, is shown by number, as in
// "user id 1001".
std::string UserName(uid_t uid) {
  passwd entry{}, *found = nullptr;
  char buffer[1024];
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return "user id " + std::to_string(uid);
}

// Said when the file is another user's, the usual reason it cannot be written.
std::string OwnerNote(const struct stat& st) {
  return st.st_uid == ::geteuid() ? "" : ", and it belongs to another user (" + UserName(st.st_uid) + ")";
}

// AT_EACCESS tests the effective user, the same one OwnerNote compares and open() is judged by.
// err is set only on failure, and at once, before another call can change errno.
bool CanAccess(const fs::path& p, int mode, int& err) {
  if (::faccessat(AT_FDCWD, p.c_str(), mode, AT_EACCESS) == 0) return true;
  err = errno;
  return false;
}

std::string WriteAdvice(int err, const std::string& what) {
  if (err == EROFS) return "its disk is mounted read-only; mount it writable";
  return "give your user write access to " + what;
}
}  // namespace

bool PreferenceFiles::MakePrivate(const fs::path& file) {
  // O_EXCL makes the existence test and the creation one step, so mode 0600 is given only to a
  // file made here.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno != EEXIST) return false;
  RepairModes(file, true);
  return true;
}

void PreferenceFiles::RepairModes(const fs::path& file, bool storeToo) {
  // The store holds the player's account: nobody else may read it, nor its logs, which hold its latest
  // writes. And SQLite gives the logs the store's mode, so one made read-only would block every later save.
  std::vector<fs::path> all;
  if (storeToo) all.push_back(file);
  for (const char* suffix : SIDE_SUFFIXES) all.push_back(file.string() + suffix);
  for (const fs::path& p : all) {
    struct stat st {};
    // lstat sees a link itself, so links are skipped; chmod would follow one and change its
    // target. Logs that do not exist are skipped here too.
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // Keeps the owner's bits, adds read and write, and drops those of group and others: 0444 and
    // 0644 both become 0600. The 07777 mask below leaves out the file type bits, so a file already
    // at 0600 is not touched.
    const mode_t mode = (st.st_mode & 07700) | S_IRUSR | S_IWUSR;
    if (mode != (st.st_mode & 07777)) ::chmod(p.c_str(), mode);
  }
}

bool PreferenceFiles::SetAside(const fs::path& file, std::string& aside, std::string& error) {
  std::error_code ec;
  std::string base = file.string() + ".corrupt-" + Timestamp();
  aside = base;
  // Rename silently replaces an existing file, so two files set aside in the same second need
  // different names: base, then base-1, up to base-1000. symlink_status makes even a dangling link
  // count as taken.
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    if (n > MAX_ASIDE_TRIES) {
      error = "no free name next to it";
      return false;
    }
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // The write-ahead log holds the file's latest writes: it belongs with the file, not beside the new one.
  for (const char* suffix : SIDE_SUFFIXES) {
    fs::path side = file.string() + suffix;
    if (fs::exists(fs::symlink_status(side, ec))) {
      fs::rename(side, aside + suffix, ec);
      // A log that cannot be moved is deleted, because SQLite finds logs by name and would take it
      // for the new file's own.
      if (ec) fs::remove(side, ec);
    }
  }
  return true;
}

std::string PreferenceFiles::InTheWay(const fs::path& file) {
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    return Quoted(file) + (fs::is_directory(st) ? " is a folder" : " is not a regular file") +
           ", where the store file belongs";
  }
  for (const char* suffix : SIDE_SUFFIXES) {
    fs::path side = file.string() + suffix;
    st = fs::status(side, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
      return Quoted(side) + (fs::is_directory(st) ? " is a folder" : " is not a regular file") +
             ", where the store keeps one of its log files";
    }
  }
  return "";
}

bool PreferenceFiles::IsDiskFull(const std::string& sqliteWhy, int err) {
  return err == ENOSPC || err == EDQUOT || sqliteWhy.find("disk is full") != std::string::npos;
}

// Goes from the most specific cause to the least and returns the first that fits: folder,
// obstruction, permissions of each file, permissions of the folder, and last the failure as
// reported.
PreferenceFiles::Problem PreferenceFiles::Diagnose(const fs::path& file, const std::string& sqliteWhy, int err) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    return {"its folder " + Quoted(dir) + " does not exist", "create that folder or choose another data directory"};
  }
  std::string inTheWay = InTheWay(file);
  if (!inTheWay.empty()) return {inTheWay, "move it out of the way"};
  std::vector<fs::path> files{file};
  for (const char* suffix : SIDE_SUFFIXES) files.push_back(file.string() + suffix);
  for (const fs::path& p : files) {
    struct stat st {};
    // Logs are often absent, and a missing one is no problem in itself.
    if (::stat(p.c_str(), &st) != 0) continue;
    const std::string name = p == file ? "the file" : Quoted(p) + ", one of its log files,";
    int accessError = 0;
    if (!CanAccess(p, R_OK, accessError)) {
      return {name + " cannot be read (" + std::strerror(accessError) + ")" + OwnerNote(st),
              "give your user read and write access to it"};
    }
    if (!CanAccess(p, W_OK, accessError)) {
      return {name + " cannot be written (" + std::strerror(accessError) + ")" + OwnerNote(st),
              WriteAdvice(accessError, "it")};
    }
  }
  int dirError = 0;
  // Creating a log needs both write and search permission on the folder, so a writable store file
  // alone is not enough.
  if (!CanAccess(dir, W_OK | X_OK, dirError)) {
    return {"its folder " + Quoted(dir) + " cannot be written (" + std::strerror(dirError) +
                "), and the store keeps its log files beside it",
            WriteAdvice(dirError, "that folder")};
  }
  std::string what = sqliteWhy.empty() ? "it cannot be opened" : sqliteWhy;
  if (err != 0) what += " (" + std::string(std::strerror(err)) + ")";
  if (IsDiskFull(sqliteWhy, err)) return {what, "free some space on its disk"};
  return {what, "check the file and its folder"};
}
