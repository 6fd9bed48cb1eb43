/*
 * Plays one whole level in a single scripted run and checks that the stored preferences match what
 * the popups showed. The sheets, the seeded balance and the script are written first. The script
 * then dumps the scene at each point of interest, since the run is over by the time the test looks
 * at it. Amounts are read from those dumps instead of being fixed here, turned back from the
 * player's currency, and added up against the preference dump.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunPelmora.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
constexpr const char* HUD = "GameRoot/HUD/";

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a run can read it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The pointer leads into dump, so it must not be kept longer than the dump itself.
const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path) {
  for (const auto& e : dump)
    if (e.value("path", "") == path) return &e;
  return nullptr;
}
std::string TextOf(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* e = Entry(dump, path);
  return e ? e->value("text", "<no text>") : "<missing " + path + ">";
}
// Looks at the object's own flag, not at those above it. A missing object counts as not shown.
bool Shown(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* e = Entry(dump, path);
  return e && e->value("active", false);
}
// The number in an amount text such as "+54", "xR$220" or "x3".
int AmountIn(const std::string& text) {
  // For "xR$220" the first digit is at index 3 and stoi reads 220 from there. A text without
  // digits gives -1, which no real amount can be.
  size_t at = text.find_first_of("0123456789");
  return at == std::string::npos ? -1 : std::stoi(text.substr(at));
}
}  // namespace

TEST(Popups, ALevelThroughItsPrizePopupsPaysWhatTheyShowed) {
  TempDir dir;
  // One knife a stage: one tap clears it.
  std::filesystem::create_directories(dir / "PelmoraData");
  std::string sheet = "level,stages,amountOfKnives,duration,direction,angle\n";
  // Three level bounds with five stages each make 15 rows, such as 5,1,"1,2","3,3",1,Full. The
  // quotes keep each pair with its comma in one column.
  for (const char* bound : {"5", "15", "30"})
    for (int stage = 1; stage <= 5; ++stage)
      sheet += std::string(bound) + "," + std::to_string(stage) + ",\"1,2\",\"3,3\",1,Full\n";
  WriteFile(dir / "PelmoraData/LevelsTorvane.csv", sheet);
  WriteFile(dir / "PelmoraData/DrevanValues - Cash.csv", "limit,pp,cash\n");
  {
    // A balance of 500: the prize popups offer their video, and the first payment above it asks for a rating.
    std::filesystem::create_directories(dir / "data");
    // The enclosing block ends this store's life before the game opens the same database.
    PreferenceStore store(dir / "data/prefs.sqlite");
    store.SetInt("PayPalScore", 500);
    store.Commit();
  }
  const std::string h = HUD;
  auto clear = [] { return std::string("tap 0.5 0.75\nwait 3.5\n"); };  // the throw, the break and the 2 s after
  std::string script = "wait 2\nclick " + h + "CrazyCashPopup/Panel/CloseButton\nwait 0.5\n";
  // Stage 1 is declined, so the balance is still 500 when stage 2 takes the video. That payment is
  // then the first to pass 500 and brings up the rating popup.
  script += clear() + "dump " + dir / "stage1.json" + "\nclick " + h + "PaypalPrizePopup/NoThanks\nwait 1\n";
  script += clear() + "dump " + dir / "stage2.json" + "\nclick " + h + "PaypalPrizePopup/Video/VideoButton\nwait 1\n";
  script += "dump " + dir / "rate.json" + "\nclick " + h + "RatePopup/LaterButton\nwait 1\n";
  for (int stage = 3; stage <= 4; ++stage) script += clear() + "click " + h + "PaypalPrizePopup/NoThanks\nwait 1\n";
  script += clear() + "wait 2.5\ndump " + dir / "cards.json" + "\n";  // dealt, gathered and shuffled
  // The cards are turned out of order, so a card's prize cannot depend on when it is turned. The
  // fourth one opens the phone prize, which the next dump catches.
  for (int card : {2, 0, 3, 1}) script += "click " + h + "LevelPrizePopup/Cards/Card" + std::to_string(card) + "/Back\nwait 0.3\n";
  script += "wait 1.2\ndump " + dir / "phone.json" + "\nclick " + h + "iPhoneRewardedPopup/CollectButton\nwait 1\n";
  script += "dump " + dir / "end.json" + "\nquit\n";
  WriteFile(dir / "play.script", script);
  RunResult r = RunPelmora({"--headless", "--testing", "--seed", "3", "--date", "2026-12-22", "--script",
                            dir / "play.script", "--data-dir", dir / "data", "--data-url",
                            "file://" + dir / "PelmoraData/", "--prefs-dump", dir / "prefs.json", "--log-level",
                            "error"},
                           dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err.substr(0, 2000);

  auto stage1 = nlohmann::json::parse(ReadFile(dir / "stage1.json"));
  EXPECT_TRUE(Shown(stage1, h + "PaypalPrizePopup")) << "a cleared stage waits on its prize";
  EXPECT_EQ(TextOf(stage1, h + "Stage"), "1/5");
  auto stage2 = nlohmann::json::parse(ReadFile(dir / "stage2.json"));
  EXPECT_EQ(TextOf(stage2, h + "Stage"), "2/5") << "declined: the next stage";
  EXPECT_TRUE(Shown(stage2, h + "PaypalPrizePopup/Video/VideoButton")) << "from 500 the offer is a video";
  EXPECT_TRUE(Shown(nlohmann::json::parse(ReadFile(dir / "rate.json")), h + "RatePopup")) << "paid above 500";
  // PayPal amounts show in the player's currency, as the HUD shows the balance of 500 before any prize.
  const std::string hud = TextOf(stage1, h + "PayPal/Value");
  const std::string symbol = hud.substr(0, hud.find_first_of("0123456789"));
  // The stored balance is known to be 500, so the HUD text reveals the rate. If it read "R$2500",
  // the symbol would be "R$" and the multiplier 2500 / 500 = 5.
  const int multiplier = AmountIn(hud) / 500;
  ASSERT_GE(multiplier, 1) << hud;
  // Turns a shown amount back into the stored unit: with a multiplier of 5, "xR$220" gives 44. The
  // remainder check catches an amount that was not multiplied by the same rate as the balance.
  auto paypal = [&](const std::string& shown, const char* sign) {
    EXPECT_EQ(shown.substr(0, shown.find_first_of("0123456789")), sign + symbol) << shown;
    EXPECT_EQ(AmountIn(shown) % multiplier, 0) << shown;
    return AmountIn(shown) / multiplier;
  };
  const int stagePrize = paypal(TextOf(stage2, h + "PaypalPrizePopup/Amount/Value"), "+");
  auto cards = nlohmann::json::parse(ReadFile(dir / "cards.json"));
  ASSERT_TRUE(Shown(cards, h + "LevelPrizePopup")) << "the fifth stage ends on the card game";
  const std::string card = h + "LevelPrizePopup/Cards/Card";
  const int levelPrize = paypal(TextOf(cards, card + "0/Face/Amount"), "x");
  // Cash and fragments are compared as shown, as only PayPal amounts go through the currency.
  const int cashPrize = AmountIn(TextOf(cards, card + "1/Face/Amount"));
  const int fragments = AmountIn(TextOf(cards, card + "2/Face/Amount"));
  EXPECT_EQ(TextOf(cards, card + "3/Face/Amount"), "x3");
  EXPECT_TRUE(fragments >= 1 && fragments <= 9) << fragments;
  auto phone = nlohmann::json::parse(ReadFile(dir / "phone.json"));
  EXPECT_TRUE(Shown(phone, h + "iPhoneRewardedPopup")) << "the fourth card opens the phone prize";
  EXPECT_FALSE(Shown(phone, h + "LevelPrizePopup"));
  auto end = nlohmann::json::parse(ReadFile(dir / "end.json"));
  EXPECT_FALSE(Shown(end, h + "iPhoneRewardedPopup"));

  auto prefs = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
  // The prizes declined in stages 1, 3 and 4 must add nothing. With a stage prize of 54 and a card
  // of 44 the balance would be 500 + 54 + 44 = 598.
  EXPECT_EQ(prefs.value("PayPalScore", -1), 500 + stagePrize + levelPrize) << "stage 2's video and the PayPal card";
  // The script chose LaterButton, and that answer too is stored as 1.
  EXPECT_EQ(prefs.value("Rated", -1), 1);
  EXPECT_EQ(prefs.value("Cash", -1), cashPrize);
  EXPECT_EQ(prefs.value("Fragments", -1), fragments + 10) << "the card's and the phone prize's ten";
  EXPECT_EQ(prefs.value("Chances", -1), 3 + 3);
  EXPECT_EQ(prefs.value("AdsWatched", -1), 1 + 4 + 1) << "the claim, four cards, the fragments' collect";
  // Closing the card game moves on to the next level; the phone prize's close keeps its first stage.
  EXPECT_EQ(prefs.value("CurrentLevel", -1), 2);
  EXPECT_EQ(prefs.value("CurrentStage", -1), 1);
}
