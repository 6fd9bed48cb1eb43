#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// Sets the process umask for one test and puts the old one back.
struct UmaskScope {
  explicit UmaskScope(mode_t mask) : saved(::umask(mask)) {}
  ~UmaskScope() { ::umask(saved); }
  mode_t saved;
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FilesTest, WriteReplacesAtomicallyAndLeavesNoTemporaries) {
  TempDir dir;
  UmaskScope mask(022);
  std::string path = dir / "sheet.csv";
  ASSERT_TRUE(Files::WriteAllText(path, "old,text\n"));
  ASSERT_TRUE(Files::WriteAllText(path, std::string("new\0bytes", 9)));
  EXPECT_EQ(Files::ReadAllText(path), std::string("new\0bytes", 9));
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path)) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1) << "the temporary file was renamed, not left beside";
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(FilesTest, NewFilesFollowTheUmaskAndPrivateTextStaysPrivate) {
  struct Case {
    const char* what;
    mode_t umask;
    mode_t earlierMode;  // of the file replaced; 0: a new file
    bool personal;
    mode_t expected;
  };
  const std::vector<Case> cases = {
      {"usual umask", 022, 0, false, 0644},
      {"group umask", 002, 0, false, 0664},
      {"umask closed to others", 027, 0, false, 0640},
      {"private umask", 077, 0, false, 0600},
      {"replaced file keeps its mode", 022, 0600, false, 0600},
      {"replaced file keeps a wider mode", 077, 0664, false, 0664},
      {"personal text, usual umask", 022, 0, true, 0600},
      {"personal text, open umask", 0, 0, true, 0600},
      {"personal text over a readable file", 022, 0644, true, 0600},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / "file";
    std::error_code ec;
    fs::remove(path, ec);
    if (c.earlierMode) {
      ASSERT_TRUE(Files::WriteAllText(path, "old"));
      ASSERT_EQ(::chmod(path.c_str(), c.earlierMode), 0);
    }
    UmaskScope mask(c.umask);
    ASSERT_TRUE(c.personal ? Files::WritePrivateText(path, "account") : Files::WriteAllText(path, "text"));
    EXPECT_EQ(ModeOf(path), c.expected) << std::oct << ModeOf(path);
    EXPECT_EQ(Names(dir.path), std::vector<std::string>{"file"});
  }
}

TEST(FilesTest, TemporaryOfAKilledWriteIsRecognisedAndRemoved) {
  // The size limit kills the child inside the write, as a kill during a download's store would.
  TempDir dir;
  const std::string path = dir / "LevelsTorvane.csv";
  const std::string text(1 << 20, 'x');
  pid_t pid = ::fork();
  if (pid == 0) {
    rlimit noCore{0, 0}, small{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &small);
    Files::WriteAllText(path, text);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut short";
  std::vector<std::string> left = Names(dir.path);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(Files::IsTemporaryName(left[0])) << left[0];
  EXPECT_EQ(left[0].rfind("LevelsTorvane.csv.tmp-", 0), 0u) << left[0];

  EXPECT_EQ(Files::RemoveStaleTemporaries(dir.path), 1);
  EXPECT_TRUE(Names(dir.path).empty());
}

TEST(FilesTest, StaleTemporaryCleanupRemovesOnlyTheWritersOwn) {
  TempDir dir, outside;
  const std::vector<std::string> stale = {"LevelsTorvane.csv.tmp-Ab3xYz", "db.tmp-000000", "prefs.json.tmp-QQQQQQ"};
  const std::vector<std::string> kept = {
      "LevelsTorvane.csv",     // the file itself
      "prefs.sqlite",          // the store
      "notes.tmp-short",       // five letters, not six
      "notes.tmp-abc12!",      // not a letter or digit
      ".tmp-ABCDEF",           // no file name before the mark
      "sheet.tmp-ABCDEFG",     // one letter too many
      "sheet.TMP-ABCDEF",      // another mark
  };
  for (const std::string& n : stale) ASSERT_TRUE(Files::WriteAllText(dir / n, "partial"));
  for (const std::string& n : kept) ASSERT_TRUE(Files::WriteAllText(dir / n, "keep"));
  ASSERT_TRUE(Files::EnsureDirectory(dir / "folder.tmp-QWERTY"));       // a folder is never removed
  ASSERT_TRUE(Files::EnsureDirectory(dir / "nested"));
  ASSERT_TRUE(Files::WriteAllText(dir / "nested/inner.csv.tmp-AAAAAA", "x"));  // nor is anything below
  ASSERT_TRUE(Files::WriteAllText(outside / "target", "elsewhere"));
  fs::create_symlink(outside / "target", dir / "link.tmp-LINK00");  // a link is not followed out

  EXPECT_EQ(Files::RemoveStaleTemporaries(dir.path), static_cast<int>(stale.size()));
  std::vector<std::string> expected = kept;
  for (const char* n : {"folder.tmp-QWERTY", "nested", "link.tmp-LINK00"}) expected.push_back(n);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.path), expected);
  EXPECT_TRUE(Files::Exists(dir / "nested/inner.csv.tmp-AAAAAA"));
  EXPECT_EQ(Files::ReadAllText(outside / "target"), "elsewhere");
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "absent"), 0);
}

TEST(FilesTest, FailuresGiveErrorTextInsteadOfThrowing) {
  TempDir dir;
  std::string error;
  EXPECT_EQ(Files::ReadAllText(dir / "absent.csv", &error), std::nullopt);
  EXPECT_NE(error.find("absent.csv"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;

  error.clear();
  EXPECT_FALSE(Files::WriteAllText(dir / "no-such-dir/db", "x", &error));
  EXPECT_FALSE(error.empty());

  ASSERT_TRUE(Files::EnsureDirectory(dir / "sub"));
  error.clear();
  EXPECT_FALSE(Files::WriteAllText(dir / "sub", "x", &error)) << "a directory is not replaced by a file";
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "temporary removed";

  error.clear();
  EXPECT_EQ(Files::ReadAllText(dir / "sub", &error), std::nullopt);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Files::WriteAllText("", "x", &error));
}

TEST(FilesTest, EnsureDirectoryCreatesNestedAndRejectsAFile) {
  TempDir dir;
  EXPECT_TRUE(Files::EnsureDirectory(dir / "a/b/c"));
  EXPECT_TRUE(Files::Exists(dir / "a/b/c"));
  ASSERT_TRUE(Files::WriteAllText(dir / "plain", "x"));
  std::string error;
  EXPECT_FALSE(Files::EnsureDirectory(dir / "plain", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Files::Exists(dir / "absent"));
  EXPECT_FALSE(Files::Exists(""));
}

TEST(FilesTest, PersistentDataPathDefaultsToXdgAndIsCreated) {
  TempDir dir;
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  Files::SetPersistentDataPath("");  // back to the default
  EXPECT_EQ(Files::PersistentDataPath(), dir / "pelmora");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "pelmora"));

  Files::SetPersistentDataPath(dir / "chosen/data");
  EXPECT_EQ(Files::PersistentDataPath(), dir / "chosen/data");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "chosen/data"));

  Files::SetPersistentDataPath("");
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}
// Sets (or, with nullptr, removes) one environment variable for a scope and puts it back.
struct EnvScope {
  EnvScope(const char* variable, const char* value) : name(variable) {
    if (const char* old = std::getenv(name)) saved = old, had = true;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~EnvScope() { had ? ::setenv(name, saved.c_str(), 1) : ::unsetenv(name); }
  const char* name;
  std::string saved;
  bool had = false;
};

TEST(FilesTest, CachePathFollowsXdgThenHomeAndIsNeverRelative) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/x/cache", "/h", "/x/cache/pelmora"},
      {nullptr, "/h", "/h/.cache/pelmora"},
      {"relative", "/h", "/h/.cache/pelmora"},
      {"", "/h", "/h/.cache/pelmora"},
      {nullptr, nullptr, ""},
      {"relative", "also-relative", ""},
  };
  for (const Case& c : cases) {
    EnvScope xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(Files::CachePath(), c.expected) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(FilesTest, CacheFilesReplaceAtomicallyAndBinaryReadsBackWhole) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += char(i * 131);  // larger than one read, with zero bytes inside
  ASSERT_TRUE(Files::WriteCacheFile(dir / "c", {"old"}));
  ASSERT_TRUE(Files::WriteCacheFile(dir / "c", {bytes}));
  EXPECT_EQ(Files::ReadAllText(dir / "c"), bytes);
  // Parts are written one after the other, empty ones included.
  ASSERT_TRUE(Files::WriteCacheFile(dir / "c", {"head:", "", bytes, "tail"}));
  EXPECT_EQ(Files::ReadAllText(dir / "c"), "head:" + bytes + "tail");
  EXPECT_EQ(Names(dir.path), std::vector<std::string>{"c"});
  std::string error;
  EXPECT_FALSE(Files::WriteCacheFile(dir / "no/such/folder/c", {bytes}, &error));
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(Files::WriteCacheFile(dir / "e", {""}));
  EXPECT_EQ(Files::ReadAllText(dir / "e"), "");
}
}  // namespace
