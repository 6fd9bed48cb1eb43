/*
 * Checks which data folder an executable gets, depending on the folder it runs from. The fixture
 * lays out real folders in a temporary directory, and most checks go through Found, which feeds
 * the list from Candidates into Find. The last test uses the paths compiled into this build
 * instead and looks at the list itself.
 */
#include "app/AssetLocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// A build machine with a source tree, its build folder and an installed copy under a prefix.
struct AssetLocatorTest : ::testing::Test {
  TempDir dir{"assets"};
  std::string source = dir / "src/assets", build = dir / "build", games = dir / "prefix/games";
  std::string installed = dir / "prefix/share/games/pelmora";
  // Only the source tree and the installed copy get a PelmoraData folder. The build folder starts
  // without an assets link, and a case that wants one adds it.
  AssetLocatorTest() {
    for (const std::string& d : {source, installed}) fs::create_directories(d + "/PelmoraData");
    fs::create_directories(build);
    fs::create_directories(games);
  }
  std::string Found(const std::string& exeDir) {
    return AssetLocator::Find(AssetLocator::Candidates(exeDir, "../share/games/pelmora", build, source));
  }
};
}  // namespace

TEST_F(AssetLocatorTest, EachExecutableFindsItsOwnData) {
  // The same folder under a second name: comparing the paths as text would not recognise it as the
  // build folder.
  fs::create_directory_symlink(build, dir / "build-link");
  struct Case {
    const char* what;
    std::string exeDir;
    bool removeInstalled;
    bool linkBesideBuild;
    std::string expected;
  };
  const Case cases[] = {
      {"installed: its share/games folder, not the source tree", games, false, false, installed},
      {"installed without its data: nothing, never the source tree", games, true, false, ""},
      {"build folder without the assets link: the source tree", build, false, false, source},
      {"build folder: the assets beside it first", build, false, true, build + "/assets"},
      {"build folder through another path: still the build folder", dir / "build-link", false, false, source},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so each change to the disk is undone before the next case runs.
    if (c.removeInstalled) fs::rename(installed, installed + ".gone");
    if (c.linkBesideBuild) fs::create_directory_symlink(source, build + "/assets");
    EXPECT_EQ(Found(c.exeDir), c.expected);
    if (c.removeInstalled) fs::rename(installed + ".gone", installed);
    // Removes the link alone; the source tree it points to stays for the next case.
    if (c.linkBesideBuild) fs::remove(build + "/assets");
  }
}

TEST_F(AssetLocatorTest, UnknownExecutablePlaceHasNoCandidates) {
  EXPECT_TRUE(AssetLocator::Candidates("", "../share/games/pelmora", build, source).empty());
  EXPECT_EQ(Found(""), "");
}

TEST(AssetLocator, ThisBuildFallsBackToTheSourceTreeOnlyInItsBuildFolder) {
  const std::string sourceAssets = std::string(PELMORA_SOURCE_DIR) + "/assets";
  auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  std::vector<std::string> inBuild = AssetLocator::Candidates(PELMORA_TEST_BIN_DIR);
  EXPECT_TRUE(has(inBuild, sourceAssets));
  std::vector<std::string> installed = AssetLocator::Candidates("/usr/games");
  // An installed program must not pick up the source tree, even on the machine that built it.
  EXPECT_FALSE(has(installed, sourceAssets));
  EXPECT_TRUE(has(installed, "/usr/share/games/pelmora"));
}
