/*
 * Checks that OutputFile::Write puts a text where a path leads, or refuses with an error that
 * names the path. The targets are real files, links, devices and pipes, since the outcome depends
 * on what the kernel says about them. Ordinary files must end up with the new content and links
 * must remain links, while devices stay devices. Most tests also look for temporaries left behind,
 * after failures as well as successes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/OutputFile.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"

namespace {
// Looks at the entries of dir itself, not into its subfolders.
bool HasTemporaries(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (Files::IsTemporaryName(e.path().filename().string())) return true;
  return false;
}
}  // namespace

TEST(appOutputFile, EachKindOfTargetIsWrittenOrRefusedWithItsName) {
  struct Case {
    const char* scenario;
    std::function<std::string(const TempDir&)> target;  // makes the target, answers its path
    bool written;
    std::string error;  // after the path
  };
  // Each target is made inside the folder of its own case, except the device and kernel paths,
  // which exist already. /dev/full accepts being opened but fails each write for lack of space,
  // which tests an error that comes late.
  const std::vector<Case> cases = {
      {"a new file", [](auto& d) { return d / "new.json"; }, true, ""},
      {"an old file is replaced", [](auto& d) { std::ofstream(d / "old.json") << "old text that is longer"; return d / "old.json"; },
       true, ""},
      {"a link to a file keeps the link",
       [](auto& d) {
         std::ofstream(d / "real.json") << "old";
         std::filesystem::create_symlink(d / "real.json", d / "link.json");
         return d / "link.json";
       },
       true, ""},
      {"a device written in place", [](auto&) { return std::string("/dev/null"); }, true, ""},
      {"a full device", [](auto&) { return std::string("/dev/full"); }, false, ": No space left on device"},
      {"a directory", [](auto& d) { return d.path; }, false, ": it is a directory"},
      {"a missing folder", [](auto& d) { return d / "no/such/out.json"; }, false, ": No such file or directory"},
      {"a pipe nobody reads", [](auto& d) { ::mkfifo((d / "fifo").c_str(), 0600); return d / "fifo"; }, false,
       ": nothing is reading from that pipe"},
      {"a file of the kernel's", [](auto&) { return std::string("/proc/version"); }, false,
       ": the file cannot be written (its folder /proc takes no new files)"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so a temporary found at the end belongs to this one.
    TempDir dir;
    std::string path = c.target(dir);
    std::string error;
    EXPECT_EQ(OutputFile::Write(path, "{\"ok\": true}\n", &error), c.written) << c.scenario << ": " << error;
    if (c.written) {
      EXPECT_EQ(error, "") << c.scenario;
    } else {
      // The whole message is compared: for /dev/full it is "Cannot write /dev/full: No space left
      // on device".
      EXPECT_EQ(error, "Cannot write " + path + c.error) << c.scenario;
    }
    // /dev/null is written with success but reads back empty, so its content is not compared.
    if (c.written && path.rfind("/dev/", 0) != 0) {
      std::ifstream in(path);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(text, "{\"ok\": true}\n") << c.scenario;
    }
    EXPECT_FALSE(HasTemporaries(dir.path)) << c.scenario;
  }
  // Written in place, never replaced by a file.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(appOutputFile, ALinkIsKeptAndItsFileReplaced) {
  TempDir dir;
  std::ofstream(dir / "real.json") << "old";
  std::filesystem::create_symlink(dir / "real.json", dir / "link.json");
  std::string error;
  ASSERT_TRUE(OutputFile::Write(dir / "link.json", "new", &error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.json"));
  // Reads the real file by its own name: reading through the link would also succeed if the link
  // had been replaced by a plain file.
  std::ifstream in(dir / "real.json");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "new");
}

TEST(appOutputFile, APrivateOutputIsReadableByItsOwnerOnlyWhateverTheUmask) {
  // The store dump may hold a bound account: owner-only, where a plain output follows the umask.
  TempDir dir("outmode");
  // The umask is fixed so that the plain mode is known: 0666 without the bits of 022 is 0644. It
  // belongs to the whole process, so the old one is put back before anything is checked.
  mode_t old = ::umask(022);
  ASSERT_TRUE(OutputFile::Write(dir / "prefs.json", "{}", nullptr, true));
  ASSERT_TRUE(OutputFile::Write(dir / "scene.json", "[]", nullptr));
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "prefs.json").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((dir / "scene.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// In a shared sticky folder such as /tmp, a link that another user made is not followed (as the kernel
// would not): a dump can never be aimed at someone else's file through it. One of our own is followed.
TEST(appOutputFile, ALinkAnotherUserLeftInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a link of another user needs root";
  TempDir dir("outlink");
  const std::string shared = dir / "shared", victim = dir / "victim.txt";
  std::filesystem::create_directory(shared);
  // Mode 01777 is writable by everyone with the sticky bit set. It is set afterwards because the
  // umask would take bits away when the folder is created.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  std::ofstream(victim) << "precious";
  std::filesystem::create_symlink(victim, shared + "/planted.json");
  // lchown changes the owner of the link itself; chown would follow it to the victim file. The id
  // only has to differ from that of root, who runs this test.
  ASSERT_EQ(::lchown((shared + "/planted.json").c_str(), 65534, 65534), 0);
  // Same folder and same target as the other link, so the owner is the only difference between
  // refusal and success.
  std::filesystem::create_symlink(victim, shared + "/mine.json");

  std::string error;
  EXPECT_FALSE(OutputFile::Write(shared + "/planted.json", "dump", &error));
  EXPECT_EQ(error, "Cannot write " + shared + "/planted.json: it is a link in the shared folder " + shared +
                       " that another user made; it is not followed");
  std::ifstream in(victim);
  // A refusal must leave both sides alone: the file keeps its text and the link is still there.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(shared + "/planted.json"));

  ASSERT_TRUE(OutputFile::Write(shared + "/mine.json", "dump", &error)) << error;
  std::ifstream again(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "dump") << "our own link is followed";
  EXPECT_FALSE(HasTemporaries(dir.path));
  EXPECT_FALSE(HasTemporaries(shared));
}

// A relative link and a chain of links end at the file the kernel would open; a loop is an error.
TEST(appOutputFile, RelativeLinksAndChainsReachTheFileAndALoopIsRefused) {
  TempDir dir("outchain");
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "sub/real.json") << "old";
  // A relative target counts from the folder that holds the link, not from the working directory.
  // So two.json leads to one.json, and that to sub/real.json under dir.
  std::filesystem::create_symlink("sub/real.json", dir / "one.json");
  std::filesystem::create_symlink("one.json", dir / "two.json");
  std::string error;
  ASSERT_TRUE(OutputFile::Write(dir / "two.json", "new", &error)) << error;
  std::ifstream in(dir / "sub/real.json");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "one.json"));
  EXPECT_FALSE(HasTemporaries(dir.path));
  // A link may be made before its target exists, which lets these two name each other.
  std::filesystem::create_symlink("loop-b", dir / "loop-a");
  std::filesystem::create_symlink("loop-a", dir / "loop-b");
  EXPECT_FALSE(OutputFile::Write(dir / "loop-a", "x", &error));
  EXPECT_EQ(error, "Cannot write " + dir / "loop-a" + ": Too many levels of symbolic links");
}
