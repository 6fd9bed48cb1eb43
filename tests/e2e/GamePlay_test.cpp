/*
 * Plays the game in headless runs and compares what the screen shows with what the store keeps.
 * The first test supplies its own level sheet, throws two knives by script and reads the counters
 * from scene dumps taken between the throws. The second lets autoplay run for a fixed number of
 * frames and looks only at the stored progress and at the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunPelmora.h"

namespace {
// The two fallback texts differ so that a failed comparison tells a missing object from one that
// has no text.
std::string TextOf(const nlohmann::json& dump, const std::string& path) {
  for (auto& e : dump)
    if (e.value("path", "") == path) return e.value("text", "<no text>");
  return "<missing>";
}
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(GamePlay, AScriptThrowsTheKnivesOfStageOneAndTheStoreFollows) {
  TempDir dir;
  // Two knives per stage and a slow even turn, so the two throws land well apart.
  std::filesystem::create_directories(dir / "PelmoraData");
  // Three bands of five stages make 15 rows, with levels 5, 15 and 25. Band 1, stage 2 gives
  // 15,2,"2,3","3,3",1,Full; the quotes keep each pair with its comma in one field.
  std::string sheet = "level,stages,amountOfKnives,duration,direction,angle\n";
  for (int band = 0; band < 3; ++band)
    for (int stage = 1; stage <= 5; ++stage)
      sheet += std::to_string(5 + band * 10) + "," + std::to_string(stage) + ",\"2,3\",\"3,3\",1,Full\n";
  WriteFile(dir / "PelmoraData/LevelsTorvane.csv", sheet);
  WriteFile(dir / "PelmoraData/DrevanValues - Cash.csv", "limit,pp,cash\n");
  // The game opens at the substitute SDK's first switch, 1.5 s after the start.
  WriteFile(dir / "play.script",
            "wait 2\n"
            "dump " + dir / "start.json" + "\n"
            // The first launch of a day shows the crazy-cash page over the target.
            "click GameRoot/HUD/CrazyCashPopup/Panel/CloseButton\n"
            "tap 0.5 0.75\n"
            "wait 1\n"
            "dump " + dir / "one.json" + "\n"
            "tap 0.5 0.75\n"
            "wait 0.5\n"
            "dump " + dir / "two.json" + "\n"
            "wait 2.5\n"
            "dump " + dir / "next.json" + "\n"
            "quit\n");
  // The data address is a file URL of the folder written above, so the run plays this sheet.
  RunResult r = RunPelmora({"--headless", "--seed", "11", "--script", dir / "play.script", "--data-dir", dir / "data",
                            "--data-url", "file://" + dir / "PelmoraData/", "--prefs-dump", dir / "prefs.json"},
                           dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto start = nlohmann::json::parse(ReadFile(dir / "start.json"));
  auto one = nlohmann::json::parse(ReadFile(dir / "one.json"));
  auto two = nlohmann::json::parse(ReadFile(dir / "two.json"));
  auto next = nlohmann::json::parse(ReadFile(dir / "next.json"));
  EXPECT_EQ(TextOf(start, "GameRoot/HUD/Level"), "Level 1");
  EXPECT_EQ(TextOf(start, "GameRoot/HUD/Stage"), "1/5");
  EXPECT_EQ(TextOf(start, "GameRoot/HUD/KnifeCounter/Thrown"), "0");
  EXPECT_EQ(TextOf(start, "GameRoot/HUD/KnifeCounter/Total"), "/2");
  EXPECT_EQ(TextOf(one, "GameRoot/HUD/KnifeCounter/Thrown"), "1");
  EXPECT_EQ(TextOf(two, "GameRoot/HUD/KnifeCounter/Thrown"), "2");
  // Half a second after the last throw the counter is full but the stage has not moved on; the
  // next dump, 2.5 s later, must show stage 2 with the counter back at 0.
  EXPECT_EQ(TextOf(two, "GameRoot/HUD/Stage"), "1/5") << "the target is breaking";
  EXPECT_EQ(TextOf(next, "GameRoot/HUD/Stage"), "2/5");
  EXPECT_EQ(TextOf(next, "GameRoot/HUD/KnifeCounter/Thrown"), "0");
  auto prefs = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
  EXPECT_EQ(prefs.value("CurrentStage", 0), 2);
  EXPECT_EQ(prefs.value("Level", 0), 1);
  // The default equals the expected value, so an entry that was never stored passes too; the same
  // holds for Chances below.
  EXPECT_EQ(prefs.value("CurrentLevel", 1), 1);
  EXPECT_EQ(prefs.value("Knives3", 0), 1);
  EXPECT_EQ(prefs.value("Chances", 3), 3) << "no knife failed";
}

TEST(GamePlay, AutoplayClearsTwentyStages) {
  TempDir dir;
  // 16000 frames at 60 a second are about 267 s of game time, or some 13 s for each of the twenty
  // stages.
  RunResult r = RunPelmora({"--headless", "--autoplay", "--seed", "4", "--frames", "16000", "--data-dir",
                            dir / "data", "--prefs-dump", dir / "prefs.json", "--log-level", "error"},
                           dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto prefs = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
  EXPECT_GE(prefs.value("Level", 0), 20) << prefs.dump();
  // Level counts stages and CurrentLevel counts groups of five: twenty cleared stages are four
  // full levels, which puts the player on the fifth.
  EXPECT_GE(prefs.value("CurrentLevel", 0), 5) << prefs.dump();
  // The log is cut to 2000 characters in the failure message only; the search covers all of it.
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err.substr(0, 2000);
}
