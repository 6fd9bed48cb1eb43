/*
 * Checks what a preference store does when file modes, ownership or a folder in the way keep it
 * from saving. Each test fills a healthy store in this process, closes it, blocks it, and then
 * opens it through a helper program in a forked child that gives up root if it has it. The
 * helper's printed lines come back over a pipe as a Probe, which is compared with what the block
 * should allow. Whatever the child is meant to own must be handed to its user before the probe
 * runs, and the folder is taken back afterwards.
 */
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "engine/prefs/PreferenceFiles.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

using namespace prefs_test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {
using PreferenceStoreAccessTest = PrefsDirTest;

constexpr uid_t OTHER_USER = 65534;  // "nobody": file modes bind it, unlike root

// What a store opened in another process saw.
struct Probe {
  // Stays -1 when no pipe could be made, so the status checks fail instead of passing on an empty
  // probe.
  int status = -1;
  // Starts true, so a blocked store passes its EXPECT_FALSE only if the helper printed a
  // "persistent" line other than "persistent 1".
  bool persistent = true;
  std::map<std::string, std::string> values;
  std::vector<std::string> errors;
};

// Opens the store in a child process, as an unprivileged user when we are root: root reads and writes
// any file whatever its mode, so only another user meets the permission problems a player meets.
Probe OpenInChild(const fs::path& file, bool asOtherUser) {
  const std::string helper = std::string(PELMORA_TEST_BIN_DIR) + "/prefs_open_probe";
  // Only root may switch to another user; for anyone else the file modes bind already and the
  // child keeps its user.
  const bool dropRoot = asOtherUser && ::geteuid() == 0;
  int fds[2];
  Probe probe;
  if (::pipe(fds) != 0) return probe;
  pid_t pid = ::fork();
  // The child's standard output becomes the pipe, and exec then replaces the copied test process,
  // so the store is opened by a program that shares no state with this one.
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    // Groups go first and the user last: once the user id is dropped, the process no longer has
    // the right to change its groups. A failure ends the child with status 3.
    if (dropRoot && (::setgroups(0, nullptr) != 0 || ::setresgid(OTHER_USER, OTHER_USER, OTHER_USER) != 0 ||
                     ::setresuid(OTHER_USER, OTHER_USER, OTHER_USER) != 0)) {
      ::_exit(3);
    }
    ::execl(helper.c_str(), helper.c_str(), file.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[4096];
  // read returns 0 only when no write end is left open, so the parent has to close its own copy
  // first or this loop would never end. Reading to the end before waitpid also keeps a child with
  // much output from blocking on a full pipe.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal gets 128 plus its number, so signal 9 gives 137; a failed exec
  // shows as 127.
  probe.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("persistent ", 0) == 0) probe.persistent = line == "persistent 1";
    if (line.rfind("error ", 0) == 0) probe.errors.push_back(line.substr(6));
    if (line.rfind("value ", 0) == 0) {
      // For "value Level=7" the first '=' is at 11, so the key is the 5 characters from 6 and the
      // value is "7". A value may hold '=' itself, a key may not.
      size_t eq = line.find('=');
      probe.values[line.substr(6, eq - 6)] = line.substr(eq + 1);
    }
  }
  return probe;
}

// Everything in the folder, each entry with its bytes and mode, to show nothing was moved or changed.
std::string Snapshot(const fs::path& dir) {
  std::string all;
  for (const auto& e : fs::directory_iterator(dir)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    const std::string bytes = ReadBytes(e.path());
    // The mask keeps the permission and special bits, printed in decimal: 0600 reads as 384.
    // std::hash need only repeat within one run, which is enough since both snapshots come from
    // this process.
    all += e.path().filename().string() + " mode " + std::to_string(st.st_mode & 07777) + ", " +
           std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes)) + "\n";
  }
  return all;
}
}  // namespace

TEST_F(PreferenceStoreAccessTest, HealthyStoreThatCannotBeWrittenIsKeptAndReadNotSetAside) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& file)> block;
    std::function<void(const fs::path& dir, const fs::path& file)> unblock;
    // False for the folder cases: a folder where a file belongs stops root as well.
    bool asOtherUser;
    bool valuesRead;
    std::string says;     // the problem, in the error
    std::string named;    // the name the error gives (relative to the folder; "" for the folder)
  };
  // The modes are captured by value because the returned function runs long after this call has
  // ended.
  auto chmodTo = [](mode_t fileMode, mode_t dirMode) {
    return [fileMode, dirMode](const fs::path& d, const fs::path& f) {
      ::chmod(f.c_str(), fileMode);
      ::chmod(d.c_str(), dirMode);
    };
  };
  // In the first three cases the child is neither owner nor group, so the last digit counts: 0444
  // lets it read only, 0000 nothing, and 0666 inside a 0555 folder leaves the file writable while
  // SQLite cannot create its logs beside it.
  const std::vector<Case> cases = {
      {"store of another user", chmodTo(0444, 0755), chmodTo(0600, 0700), true, true, "cannot be written",
       "prefs.sqlite"},
      {"unreadable store of another user", chmodTo(0000, 0755), chmodTo(0600, 0700), true, false,
       "cannot be read", "prefs.sqlite"},
      {"read-only data folder", chmodTo(0666, 0555), chmodTo(0600, 0700), true, true, "cannot be written", ""},
      {"a folder in the place of the write-ahead log",
       [](const fs::path&, const fs::path& f) { fs::create_directory(f.string() + "-wal"); },
       [](const fs::path&, const fs::path& f) { fs::remove(f.string() + "-wal"); }, false, true, "is a folder",
       "prefs.sqlite-wal"},
      {"a folder in the place of the shared-memory index",
       [](const fs::path&, const fs::path& f) { fs::create_directory(f.string() + "-shm"); },
       [](const fs::path&, const fs::path& f) { fs::remove(f.string() + "-shm"); }, false, true, "is a folder",
       "prefs.sqlite-shm"},
      {"a folder at the store's name",
       [](const fs::path&, const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
         // The entry makes the folder non-empty, which is why unblocking needs remove_all here and
         // only remove for the log folders.
         WriteBytes(f / "inside", "x");
       },
       [](const fs::path&, const fs::path& f) { fs::remove_all(f); }, false, false, "is a folder", "prefs.sqlite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    {
      // The store must be closed before the block: its destructor commits both values, and two
      // cases need the log names free to create folders there.
      PreferenceStore healthy(file);
      healthy.SetInt("Level", 7);
      healthy.SetString("Account", "me@example.com");
    }
    c.block(dir, file);
    // Taken after the block, so the comparison shows only what the probe changed.
    const std::string before = Snapshot(dir);

    Probe probe = OpenInChild(file, c.asOtherUser);
    ASSERT_EQ(probe.status, 0) << "the probe did not run";
    EXPECT_FALSE(probe.persistent);
    ASSERT_EQ(probe.errors.size(), 1u) << ::testing::PrintToString(probe.errors);
    const std::string& error = probe.errors[0];
    EXPECT_THAT(error, HasSubstr(c.says));
    // The closing quote keeps 'prefs.sqlite' from matching a message about 'prefs.sqlite-wal'.
    EXPECT_THAT(error, HasSubstr("'" + (c.named.empty() ? dir : dir / c.named).string() + "'"));
    EXPECT_THAT(error, HasSubstr("To keep your progress, "));
    EXPECT_THAT(error, HasSubstr("progress made now will not be saved"));
    EXPECT_THAT(error, Not(HasSubstr("damaged")));
    if (c.valuesRead) {
      EXPECT_EQ(probe.values["Level"], "7");
      EXPECT_EQ(probe.values["Account"], "me@example.com");
      EXPECT_THAT(error, HasSubstr("with the 2 values read from it"));
    } else {
      EXPECT_TRUE(probe.values.empty());
      EXPECT_THAT(error, HasSubstr("in memory only"));
    }
    EXPECT_EQ(Snapshot(dir), before) << "the store and everything beside it stay as they were";
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite.corrupt").empty());

    c.unblock(dir, file);
    PreferenceStore again(file);
    EXPECT_TRUE(again.IsPersistent());
    // Left out for the two cases that name the store and read nothing from it; in one of them the
    // block itself deleted the store.
    if (c.named != "prefs.sqlite" || c.valuesRead) {
      EXPECT_EQ(again.GetInt("Level", 0), 7) << "nothing of the progress was lost";
      EXPECT_FALSE(again.HasKey("Written")) << "the blocked run wrote nothing";
    }
    // The child's errors arrive in the probe, so this log holds only what stores opened in this
    // process said.
    EXPECT_TRUE(log.Errors().empty()) << log.All();
  }
}

// A store its owner made read-only, or logs a read-only run left with the store's mode, never keep
// saving blocked: the game repairs its own files to owner read and write. What it cannot repair (a log
// of another user) is named in the message.
TEST_F(PreferenceStoreAccessTest, ReadOnlyFilesOfOursAreRepairedAndAnotherUsersLogIsNamed) {
  const bool root = ::geteuid() == 0;
  // The user the child will run as, and so the "owner" in the cases below.
  const uid_t us = root ? OTHER_USER : ::geteuid();
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> block;
    bool persistent;
    std::string named;  // the file the error names; "" when saving works
  };
  // The child's user owns these logs, so it may chmod them, but at 0400 it cannot write them until
  // it does.
  auto readOnlyLogs = [us](const fs::path& f) {
    for (const char* suffix : {"-wal", "-shm"}) {
      const std::string side = f.string() + suffix;
      WriteBytes(side, "");
      ASSERT_EQ(::chown(side.c_str(), us, us), 0);
      ::chmod(side.c_str(), 0400);
    }
  };
  std::vector<Case> cases = {
      {"the store made read-only by its owner", [](const fs::path& f) { ::chmod(f.c_str(), 0400); }, true, ""},
      {"logs left read-only by an earlier read-only run", readOnlyLogs, true, ""},
  };
  // Only root can leave a file that belongs to someone other than the child's user; made by anyone
  // else, the log would be the child's own and be repaired.
  if (root) {
    cases.push_back({"a log of another user", [](const fs::path& f) {
                       const std::string side = f.string() + "-shm";
                       WriteBytes(side, "");
                       ::chmod(side.c_str(), 0444);  // root's
                     },
                     false, "prefs.sqlite-shm"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    {
      PreferenceStore healthy(file);
      healthy.SetInt("Level", 7);
    }
    // The child needs the folder to create logs in it, and the file because only its owner or root
    // may change its mode.
    ASSERT_EQ(::chown(dir.c_str(), us, us), 0);
    ASSERT_EQ(::chown(file.c_str(), us, us), 0);
    c.block(file);

    Probe probe = OpenInChild(file, true);
    ASSERT_EQ(probe.status, 0) << "the probe did not run";
    EXPECT_EQ(probe.values["Level"], "7");
    EXPECT_EQ(probe.persistent, c.persistent) << ::testing::PrintToString(probe.errors);
    if (c.named.empty()) {
      EXPECT_TRUE(probe.errors.empty()) << ::testing::PrintToString(probe.errors);
      struct stat st {};
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      Probe again = OpenInChild(file, true);
      EXPECT_EQ(again.values["Written"], "1") << "the first run's write was saved";
    } else {
      ASSERT_EQ(probe.errors.size(), 1u) << ::testing::PrintToString(probe.errors);
      EXPECT_THAT(probe.errors[0], HasSubstr("'" + (dir / c.named).string() + "'"));
      EXPECT_THAT(probe.errors[0], HasSubstr("cannot be written"));
    }
    // Returns the folder to the test's own user before it is emptied or removed.
    ASSERT_EQ(::chown(dir.c_str(), ::geteuid(), ::getegid()), 0);
  }
}

// A run while the store is read-only to its owner, then the owner's chmod 600 as
// the message advises; the run after that saves again.
TEST_F(PreferenceStoreAccessTest, AfterAReadOnlyRunTheAdvisedChmodIsEnough) {
  const uid_t us = ::geteuid() == 0 ? OTHER_USER : ::geteuid();
  {
    PreferenceStore healthy(file);
    healthy.SetInt("Level", 7);
  }
  ASSERT_EQ(::chown(dir.c_str(), us, us), 0);
  ASSERT_EQ(::chown(file.c_str(), us, us), 0);
  ::chmod(file.c_str(), 0400);
  Probe first = OpenInChild(file, true);
  // Only shows that the helper ran; whether the first run could save is left open here.
  ASSERT_EQ(first.status, 0);
  ::chmod(file.c_str(), 0600);
  Probe second = OpenInChild(file, true);
  EXPECT_TRUE(second.persistent) << ::testing::PrintToString(second.errors);
  EXPECT_TRUE(second.errors.empty()) << ::testing::PrintToString(second.errors);
  for (const char* suffix : PreferenceFiles::SIDE_SUFFIXES) {
    struct stat st {};
    // The logs may be gone once the store is closed, so only those present are checked. Both owner
    // bits are required and others allowed: 0644 passes, 0400 does not.
    if (::stat((file.string() + suffix).c_str(), &st) == 0) {
      EXPECT_EQ(st.st_mode & 0600, 0600u) << suffix;
    }
  }
  ASSERT_EQ(::chown(dir.c_str(), ::geteuid(), ::getegid()), 0);
}
