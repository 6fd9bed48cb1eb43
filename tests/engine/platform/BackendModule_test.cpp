/*
 * Checks how a backend module is located and loaded. Candidates turns the executable's folder and
 * an installed folder into an ordered list of paths, and Load goes through such a list until one
 * module yields an Open function, or logs an error and returns null. The modules loaded here are
 * small test libraries found under PELMORA_TEST_BIN_DIR.
 */
#include "engine/platform/BackendModule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

TEST(BackendModule, LooksBesideTheExecutableThenInItsInstalledFolder) {
  struct Case {
    std::string exeDir, installed;
    std::vector<std::string> want;
  };
  // The installed folder is relative to the executable's and its ".." is folded away: /usr/games
  // with ../lib/games/pelmora gives /usr/lib/games/pelmora.
  const Case cases[] = {
      {"/usr/games", "../lib/games/pelmora",
       {"/usr/games/m.so", "/usr/lib/games/pelmora/m.so"}},
      {"/opt/p/games", "../lib/games/pelmora", {"/opt/p/games/m.so", "/opt/p/lib/games/pelmora/m.so"}},
      {"/work/build", "", {"/work/build/m.so"}},  // a build without an installed layout
      {"", "../lib/games/pelmora", {}},           // the executable's place unknown: nowhere to look
  };
  for (const Case& c : cases)
    EXPECT_EQ(BackendModule::Candidates(c.exeDir, c.installed, "m.so"), c.want) << c.exeDir;
}

namespace {
std::string ErrorsOf(const LogCapture& log) {
  std::string all;
  for (const std::string& t : log.Texts(LogLevel::Error)) all += t + "\n";
  return all;
}
}  // namespace

// Each way a candidate can fail is said in the one error, and the next candidate is tried.
TEST(BackendModule, RefusesWhatIsNotThisBuildsModule) {
  TempDir dir("backend-module");
  const std::string fake = std::string(PELMORA_TEST_BIN_DIR) + "/fake_backend_module.so";
  const std::string other = std::string(PELMORA_TEST_BIN_DIR) + "/fake_backend_module_other.so";
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(dir / "text.so") << "not a shared object\n";
  const std::string noEntry = std::string(PELMORA_TEST_BIN_DIR) + "/fake_backend_module_bare.so";

  LogCapture log;
  // Each candidate fails at a later stage than the one before: no file, not loadable, no entry
  // function, wrong build.
  EXPECT_EQ(BackendModule::Load({dir / "missing.so", dir / "text.so", noEntry, other}, "tests build"), nullptr);
  std::string errors = ErrorsOf(log);
  EXPECT_NE(errors.find("platform: cannot load missing.so ("), std::string::npos) << errors;
  EXPECT_NE(errors.find(dir / "missing.so: not there"), std::string::npos) << errors;
  EXPECT_NE(errors.find(dir / "text.so: file too short"), std::string::npos) << errors;
  EXPECT_NE(errors.find(noEntry + ": no pelmora_backend_entry"), std::string::npos) << errors;
  EXPECT_NE(errors.find(other + ": built for another pelmora (another build)"), std::string::npos) << errors;
  EXPECT_NE(errors.find("no window and no sound"), std::string::npos) << errors;

  // Same list again: the result is still null but nothing is logged, so what was reported outlives
  // the call and the first Load above must stay first.
  LogCapture again;
  EXPECT_EQ(BackendModule::Load({dir / "missing.so", dir / "text.so", noEntry, other}, "tests build"), nullptr);
  EXPECT_TRUE(again.Texts(LogLevel::Error).empty()) << "a module that failed is said once";

  LogCapture none;
  // An empty list is what Candidates returns when the executable's folder is unknown.
  EXPECT_EQ(BackendModule::Load({}, "tests build"), nullptr);
  EXPECT_NE(ErrorsOf(none).find("no place to look"), std::string::npos);

  // A failed candidate before the module does not stop the search; the module's Open is its own.
  LogCapture quiet;
  BackendModule::OpenFunction open = BackendModule::Load({dir / "missing.so", other, fake}, "tests build");
  ASSERT_NE(open, nullptr) << ErrorsOf(quiet);
  EXPECT_TRUE(quiet.Texts(LogLevel::Error).empty());
  PlatformOptions o;
  o.title = "window";
  // The fake's Open returns "fake " plus the title, so this also shows the options reached it.
  EXPECT_EQ(open(o).backend, "fake window");
}
