#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunPelmora.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}
const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path) {
  for (auto& e : dump)
    if (e.value("path", "") == path) return &e;
  return nullptr;
}
}  // namespace

// The whole game over the development plugin: a knife through a PayPal note, the claim, and with a
// balance of 500 the prize waits for the plugin's video, whose answers come back over JNI.
TEST(PluginGame, ANoteHitAndAClaimPayAfterThePluginsVideo) {
  TempDir dir;
  // Twenty knives a stage and an even full turn in 5 s: a throw every 15 frames lands 18 degrees
  // after the last, wide enough apart not to strike and closer than a note's width, so one stage's
  // knives pass through its PayPal note wherever the turn stood when the game opened.
  std::filesystem::create_directories(dir / "PelmoraData");
  std::string sheet = "level,stages,amountOfKnives,duration,direction,angle\n";
  for (int band = 0; band < 3; ++band)
    for (int stage = 1; stage <= 5; ++stage)
      sheet += std::to_string(5 + band * 10) + "," + std::to_string(stage) + ",\"20,20\",\"5,5\",1,Full\n";
  WriteFile(dir / "PelmoraData/LevelsTorvane.csv", sheet);
  WriteFile(dir / "PelmoraData/DrevanValues - Cash.csv", "limit,pp,cash\n");
  {
    // Level 16 turns at an even speed; a balance of 500 makes the claim want a video.
    std::filesystem::create_directories(dir / "data");
    PreferenceStore store(dir / "data/prefs.sqlite");
    store.SetInt("Level", 16);
    store.SetInt("PayPalScore", 500);
    store.Commit();
  }
  // The plugin's switch comes from its own thread after a real-time delay: ten minutes of game
  // frames leave it ample real time to open the game, and the dump says whether it did before the
  // twenty throws of the first stage, which has no knives of its own in the way.
  std::string script = "wait 600\n"
                       "dump " + dir / "open.json" + "\n"
                       "click GameRoot/HUD/CrazyCashPopup/Panel/CloseButton\n"  // the day's first launch shows it
                       "frames 20\n";
  for (int i = 0; i < 20; ++i) script += "tap 0.5 0.75\nframes 13\n";
  // Past the stage's break its prize popup waits; declined, the second stage is in play, where the
  // claim button opens the prize popup again, now for the notes' amount, and its video is taken.
  script += "wait 3\n"
            "click GameRoot/HUD/PaypalPrizePopup/NoThanks\n"
            "wait 1\n"
            "dump " + dir / "hit.json" + "\n"
            "click GameRoot/HUD/PaypalPrizeButton\n"
            "wait 1\n"
            "click GameRoot/HUD/PaypalPrizePopup/Video/VideoButton\n"
            "wait 300\n"
            "dump " + dir / "claimed.json" + "\n"
            "quit\n";
  WriteFile(dir / "play.script", script);
  RunOptions options;
  // The JVM's own SIGSEGVs must reach its handler under the address sanitizer; no leak scan of it.
  options.env["ASAN_OPTIONS"] = "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
  options.timeoutSeconds = 240;
  RunResult r = RunPelmoraWith({"--headless", "--seed", "11", "--script", dir / "play.script", "--data-dir",
                                dir / "data", "--data-url", "file://" + dir / "PelmoraData/", "--prefs-dump",
                                dir / "prefs.json", "--plugin-class", "org.pelmora.devplugin.DevelopmentPlugin"},
                               dir, options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("SDK plugin org.pelmora.devplugin.DevelopmentPlugin over JNI"), std::string::npos) << r.err;
  EXPECT_EQ(Count(r.err, "onPluginInitSuccess"), 1u) << r.err;

  auto open = nlohmann::json::parse(ReadFile(dir / "open.json"));
  ASSERT_NE(Entry(open, "GameRoot/HUD"), nullptr);
  ASSERT_TRUE(Entry(open, "GameRoot/HUD")->value("active", false)) << "the game had not opened before the throws";
  auto hit = nlohmann::json::parse(ReadFile(dir / "hit.json"));
  ASSERT_NE(Entry(hit, "GameRoot/HUD/Stage"), nullptr);
  EXPECT_EQ(Entry(hit, "GameRoot/HUD/Stage")->value("text", ""), "2/5") << "all twenty knives of stage 1 stuck";
  EXPECT_FALSE(Entry(hit, "GameRoot/HUD/ContinuePopup")->value("active", true)) << "no knife struck another";
  const nlohmann::json* button = Entry(hit, "GameRoot/HUD/PaypalPrizeButton");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->value("active", false)) << "no knife went through a PayPal note";
  EXPECT_TRUE(button->value("interactable", false));

  // The video's three answers, each once: only the plugin's showRewardedVideoAd sends them.
  EXPECT_EQ(Count(r.err, "onRewardedVideoAdPlayStart"), 1u) << r.err;
  EXPECT_EQ(Count(r.err, "onReward..."), 1u) << r.err;
  EXPECT_EQ(Count(r.err, "onRewardedVideoAdClosed"), 1u) << r.err;
  EXPECT_EQ(Count(r.err, "Video stand-in"), 0u) << "the plugin's own video, not the substitute's stand-in";

  auto claimed = nlohmann::json::parse(ReadFile(dir / "claimed.json"));
  EXPECT_FALSE(Entry(claimed, "GameRoot/HUD/PaypalPrizeButton")->value("active", true)) << "paid and hidden";
  auto prefs = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
  EXPECT_GT(prefs.value("PayPalScore", 0), 500) << "the hit's prize stored on top of the seeded balance";
  EXPECT_EQ(prefs.value("AdsWatched", 0), 1);
  const nlohmann::json* shown = Entry(claimed, "GameRoot/HUD/PayPal/Value");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->value("text", ""), "$" + std::to_string(prefs.value("PayPalScore", 0)))
      << "the balance counted up to the stored value";
}

// A plugin whose init throws is given up at once for the substitute, with one error: the game opens
// instead of waiting on the loading screen for ever.
TEST(PluginGame, APluginWhoseInitThrowsLeavesTheGameOpenOnTheSubstitute) {
  TempDir dir;
  WriteFile(dir / "open.script", "wait 30\ndump " + dir / "open.json" + "\nquit\n");
  RunOptions options;
  options.env["ASAN_OPTIONS"] = "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
  options.env["JAVA_TOOL_OPTIONS"] = "-Dpelmora.plugin.initThrows=true";
  options.timeoutSeconds = 120;
  RunResult r = RunPelmoraWith({"--headless", "--script", dir / "open.script", "--data-dir", dir / "data",
                                "--plugin-class", "org.pelmora.devplugin.DevelopmentPlugin"},
                               dir, options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Count(r.err, "[error] SDK: the plugin org.pelmora.devplugin.DevelopmentPlugin cannot be initialised "
                         "(its init failed); the game plays on with the built-in SDK substitute"),
            1u)
      << r.err;
  auto open = nlohmann::json::parse(ReadFile(dir / "open.json"));
  ASSERT_NE(Entry(open, "GameRoot/HUD"), nullptr);
  EXPECT_TRUE(Entry(open, "GameRoot/HUD")->value("active", false)) << "the game stayed on the loading screen";
}
