#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

namespace {
TEST(FilesTest, WriteReplacesAtomicallyAndLeavesNoTemporaries) {
  TempDir dir;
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
}  // namespace
