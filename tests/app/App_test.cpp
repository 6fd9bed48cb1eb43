#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "app/App.h"
#include "engine/io/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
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
  std::ofstream(dir / "config/pelmora/settings.json") << "{\"geo_key\": \"" << key << "\", \"width\": \"bad\"}";
  CommandLineOptions o = Headless(dir, 5);
  o.geoKey = key;
  o.geoUrl = "https://geo.invalid/json/?apikey=" + key;
  o.prefsDump = dir / "prefs.json";
  o.dumpScene = dir / "scene.json";
  LogCapture log;
  int code = 0;
  {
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
