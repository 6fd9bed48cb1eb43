/*
 * Runs the whole App headless in temporary folders and checks what it leaves behind: the exit
 * code, the log and the files. The tests start from the options Headless gives, change what they
 * are about, and replace the process's environment with FakeEnv. An output that cannot be written
 * must give exit code 1, while a data directory that cannot be made leaves it at 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "app/App.h"
#include "engine/io/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Data goes inside the temporary folder, so a run does not touch the user's own. The level is
// None, yet the tests below still expect lines in LogCapture, so capturing must not depend on this
// level.
CommandLineOptions Headless(const TempDir& dir, int frames) {
  CommandLineOptions o;
  o.headless = true;
  o.frames = frames;
  o.dataDir = dir / "data";
  o.logLevel = LogLevel::None;
  return o;
}
}  // namespace

TEST(appRun, HeadlessRunWritesTheDumpsAndNeverLogsTheKey) {
  const std::string key = "11111111-2222-3333-4444-555555555555";
  TempDir dir;
  std::filesystem::create_directories(dir / "config/pelmora");
  // The width has the wrong type on purpose: a complaint about this file must not quote the key
  // that stands beside it.
  std::ofstream(dir / "config/pelmora/settings.json") << "{\"geo_key\": \"" << key << "\", \"width\": \"bad\"}";
  CommandLineOptions o = Headless(dir, 5);
  o.geoKey = key;
  // With this the key comes in by four ways: the settings file, the option, the URL's query and
  // the environment. The search of the log below covers them all at once.
  o.geoUrl = "https://geo.invalid/json/?apikey=" + key;
  o.prefsDump = dir / "prefs.json";
  o.dumpScene = dir / "scene.json";
  LogCapture log;
  int code = 0;
  {
    // The inner block destroys the App before the log and the files are checked, so whatever its
    // teardown logs or writes is counted too.
    App app(o, FakeEnv({{"XDG_CONFIG_HOME", dir / "config"}, {"PELMORA_GEO_KEY", key}}));
    EXPECT_EQ(app.settings().geoKey, key);
    EXPECT_EQ(app.seed(), 1u);  // headless runs repeat unless told otherwise
    code = app.Run();
  }
  EXPECT_EQ(code, 0);
  EXPECT_NE(log.All().find("run ended after 5 frames"), std::string::npos) << log.All();
  EXPECT_EQ(log.All().find(key), std::string::npos) << log.All();
  EXPECT_TRUE(std::filesystem::exists(dir / "data/prefs.sqlite"));

  auto prefs = Files::ReadAllText(dir / "prefs.json");
  // An ASSERT, since going on would dereference an empty optional.
  ASSERT_TRUE(prefs);
  EXPECT_TRUE(nlohmann::json::parse(*prefs).is_object());
  auto scene = Files::ReadAllText(dir / "scene.json");
  ASSERT_TRUE(scene);
  auto j = nlohmann::json::parse(*scene);
  ASSERT_TRUE(j.is_array());
  for (auto& e : j) {
    EXPECT_TRUE(e["path"].is_string());
    EXPECT_TRUE(e["active"].is_boolean());
  }
}

TEST(appRun, FailuresGiveAnExitCode) {
  TempDir dir;
  {
    // An unreadable script stops the run before it starts.
    CommandLineOptions o = Headless(dir, 5);
    o.script = dir / "missing.script";
    App app(o, FakeEnv({}));
    EXPECT_EQ(app.Run(), 1);
  }
  {
    // A dump that cannot be written is reported in the exit code; the run itself completes.
    CommandLineOptions o = Headless(dir, 1);
    o.dumpScene = dir / "no/such/dir/scene.json";
    App app(o, FakeEnv({}));
    EXPECT_EQ(app.Run(), 1);
  }
}

TEST(appRun, EveryOutputThatCannotBeWrittenFailsTheRun) {
  // Full devices, directories in the way and missing folders: the run says so in its exit code,
  // leaves no partial file, and never replaces a device with a file.
  struct Case {
    // Names the row in failure messages, as all rows share the same checks.
    const char* scenario;
    // Gets the row's fresh options and its own folder, so rows cannot affect each other through
    // files there.
    std::function<void(CommandLineOptions&, const TempDir&)> set;
    int exitCode;
  };
  // Returns the path of the script it wrote. The stream is a temporary that closes at the end of
  // its statement, so the text is in the file before the run reads it.
  auto script = [](const TempDir& dir, const std::string& text) {
    std::ofstream(dir / "run.script") << text;
    return dir / "run.script";
  };
  // The rows with /dev/full rely on Linux: that device opens normally but each write to it fails
  // for lack of space. The error therefore shows up only on writing or flushing, not on opening as
  // with a missing folder.
  const std::vector<Case> cases = {
      {"outputs that can be written", [&](auto& o, auto& d) {
         // The / binds tighter than the +, so each path is complete before it is joined to the
         // command.
         o.script = script(d, "screenshot " + d / "ok.png" + "\ndump " + d / "ok.json" + "\nquit\n");
         o.prefsDump = d / "prefs.json";
       }, 0},
      {"a device written in place", [](auto& o, auto&) { o.dumpScene = "/dev/null"; }, 0},
      {"the preference dump on a full device", [](auto& o, auto&) { o.prefsDump = "/dev/full"; }, 1},
      {"the scene dump on a full device", [](auto& o, auto&) { o.dumpScene = "/dev/full"; }, 1},
      {"the last screenshot on a full device", [](auto& o, auto&) { o.screenshot = "/dev/full"; }, 1},
      {"the last screenshot onto a directory", [](auto& o, auto& d) { o.screenshot = d.path; }, 1},
      {"a script's dump on a full device", [&](auto& o, auto& d) { o.script = script(d, "dump /dev/full\nquit\n"); }, 1},
      {"a script's screenshot in a missing folder", [&](auto& o, auto& d) {
         o.script = script(d, "screenshot " + d / "no/such/dir/shot.png" + "\nquit\n");
       }, 1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CommandLineOptions o = Headless(dir, 3);
    c.set(o, dir);
    LogCapture log;
    // The App is a temporary, gone when this statement ends, so its teardown is over before the
    // log and folder are examined.
    int code = App(o, FakeEnv({})).Run();
    EXPECT_EQ(code, c.exitCode) << c.scenario << "\n" << log.All();
    if (c.exitCode != 0) {
      EXPECT_NE(log.All().find("Cannot "), std::string::npos) << c.scenario << "\n" << log.All();
    }
    // A temporary left by a write would show by .tmp- in its name. Rows that succeed are searched
    // as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << c.scenario << ": " << entry.path();
  }
  // Had an output been renamed over the device, the path would now name a regular file.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(appRun, ADataDirectoryThatCannotBeMadeIsSaidOnce) {
  // A file stands where the data directory should be: one line says so, and nothing repeats it.
  TempDir dir;
  std::ofstream(dir / "file") << "in the way";
  CommandLineOptions o = Headless(dir, 3);
  // A regular file as the parent makes the creation fail even for root, which a folder without
  // write permission would not.
  o.dataDir = dir / "file/data";
  LogCapture log;
  EXPECT_EQ(App(o, FakeEnv({})).Run(), 0);
  int mentions = 0;
  // Each comparison adds 0 or 1, so this counts lines and not occurrences within a line.
  for (const auto& line : log.Lines()) mentions += line.text.find("Cannot create directory") != std::string::npos;
  EXPECT_EQ(mentions, 1) << log.All();
  EXPECT_TRUE(log.Mentions("data directory: Cannot create directory " + dir / "file/data" + ": Not a directory"))
      << log.All();
}
