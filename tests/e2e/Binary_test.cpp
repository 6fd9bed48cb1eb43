#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunPelmora.h"

namespace {
bool IsPng(const std::string& path) { return ReadFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }
}  // namespace

TEST(e2eBinary, VersionHelpAndBadOptions) {
  TempDir dir;
  RunResult v = RunPelmora({"--version"}, dir);
  EXPECT_EQ(v.exitCode, 0);
  EXPECT_EQ(v.out, std::string("pelmora ") + PELMORA_VERSION + "\n");

  RunResult h = RunPelmora({"--help"}, dir);
  EXPECT_EQ(h.exitCode, 0);
  for (const char* name : {"--headless", "--frames", "--seed", "--data-dir", "--data-url", "--geo-url", "--geo-key",
                           "--script", "--dump-scene", "--prefs-dump", "--screenshot", "--log-level", "--autoplay",
                           "--testing", "--demo", "--width", "--height", "--fullscreen", "--version", "--help"})
    EXPECT_NE(h.out.find(name), std::string::npos) << name;

  RunResult bad = RunPelmora({"--headless", "--frames", "many"}, dir);
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("--frames"), std::string::npos) << bad.err;
}

TEST(e2eBinary, HeadlessFramesAndPrefsDump) {
  TempDir dir;
  RunResult r = RunPelmora({"--headless", "--frames", "10", "--prefs-dump", dir / "prefs.json", "--data-dir",
                            dir / "data"},
                           dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("run ended after 10 frames"), std::string::npos) << r.err;
  EXPECT_TRUE(nlohmann::json::parse(ReadFile(dir / "prefs.json")).is_object());
  EXPECT_TRUE(std::filesystem::exists(dir / "data/prefs.sqlite"));

  // "-" prints to standard output, which then holds the JSON alone (the log goes to standard error).
  RunResult toStdout = RunPelmora({"--headless", "--frames", "3", "--prefs-dump", "-", "--data-dir", dir / "data"}, dir);
  ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_TRUE(nlohmann::json::parse(toStdout.out).is_object()) << toStdout.out;
}

TEST(e2eBinary, ScriptWithEveryCommand) {
  TempDir dir;
  // Find something to click in whatever scene is built.
  RunResult first = RunPelmora({"--headless", "--frames", "2", "--dump-scene", "-", "--data-dir", dir / "data"}, dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  auto objects = nlohmann::json::parse(first.out);
  ASSERT_TRUE(objects.is_array());
  ASSERT_FALSE(objects.empty());
  std::string target;
  for (auto& o : objects)
    if (o["active"].get<bool>() && (target.empty() || o.contains("interactable"))) target = o["path"];
  ASSERT_FALSE(target.empty());

  std::ofstream(dir / "run.script") << "# every command once\n"
                                       "wait 0.5\n"
                                       "frames 3\n"
                                       "tap 0.5 0.6\n"
                                       "click " << target << "\n"
                                       "key Z\n"
                                       "type hello\n"
                                       "bogus 1 2\n"
                                       "screenshot " << (dir / "shot.png") << "\n"
                                       "dump " << (dir / "scene.json") << "\n"
                                       "quit\n"
                                       "dump " << (dir / "after.json") << "\n";
  RunResult r = RunPelmora({"--headless", "--frames", "1000", "--script", dir / "run.script", "--data-dir",
                            dir / "data"},
                           dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 30 frames of wait, 3 frames, two frames per press (tap, click, key), one for type and for
  // each output; quit ends the run after its own frame.
  EXPECT_NE(r.err.find("run ended after 43 frames"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("run.script:8: unknown command 'bogus'"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("click: no visible object"), std::string::npos) << r.err;
  EXPECT_TRUE(IsPng(dir / "shot.png")) << r.err;
  auto dumped = nlohmann::json::parse(ReadFile(dir / "scene.json"));
  ASSERT_TRUE(dumped.is_array());
  EXPECT_TRUE(dumped[0].contains("path") && dumped[0].contains("active"));
  EXPECT_FALSE(std::filesystem::exists(dir / "after.json"));
}

TEST(e2eBinary, SecretsStayOutOfTheOutputAndBadSettingsAreSurvived) {
  TempDir dir;
  const std::string key = "abcdef01-2345-6789-abcd-ef0123456789";
  std::filesystem::create_directories(dir / "config/pelmora");
  std::ofstream(dir / "config/pelmora/settings.json") << "{\"geo_key\": \"" << key << "\", \"width\": 12}";
  RunResult r = RunPelmora({"--headless", "--frames", "5", "--log-level", "info", "--geo-key", key, "--geo-url",
                            "https://geo.invalid/json/?apikey=" + key, "--dump-scene", "-", "--data-dir", dir / "data"},
                           dir, {{"PELMORA_GEO_KEY", key}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("geo_key=(set, hidden)"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(key), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find(key), std::string::npos);
  EXPECT_NE(r.err.find("\"width\" must be a whole number"), std::string::npos) << r.err;

  std::ofstream(dir / "config/pelmora/settings.json") << "{{{";
  RunResult broken = RunPelmora({"--headless", "--frames", "2", "--data-dir", dir / "data"}, dir);
  EXPECT_EQ(broken.exitCode, 0) << broken.err;
  EXPECT_NE(broken.err.find("is not valid JSON (the fault is at line 1, column 2); using the defaults"),
            std::string::npos)
      << broken.err;
}
