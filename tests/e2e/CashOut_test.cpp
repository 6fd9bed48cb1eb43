/*
 * Plays a cash-out by script and checks it in the scene dumps, the preference dump and the log.
 * Every launch goes through RunOn, which writes the script and starts the game on a given date.
 * The launches share one TempDir, so the store under "data" carries over from one to the next,
 * while run.script and prefs.json are overwritten. The results of a launch must therefore be read
 * before the next one starts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunPelmora.h"

namespace {
const std::string CRAZY = "GameRoot/HUD/CrazyCashPopup";
const std::string ACCOUNT = "player.one@example.org";

// Gives the object's own flag and does not look at its parents. A path that is not in the dump
// also gives false, so an expected false does not prove that the object exists.
bool ActiveIn(const nlohmann::json& dump, const std::string& path) {
  for (auto& e : dump)
    if (e.value("path", "") == path) return e.value("active", false);
  return false;
}
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

RunResult RunOn(const TempDir& dir, const std::string& date, const std::string& script) {
  WriteFile(dir / "run.script", script);
  return RunPelmora({"--headless", "--testing", "--date", date, "--seed", "3", "--script", dir / "run.script",
                     "--data-dir", dir / "data", "--prefs-dump", dir / "prefs.json"},
                    dir);
}
}  // namespace

// A player earns past the first PayPal card, cashes it out through the account form, and comes back
// later that day and the next: the store holds the bound card, the spent balance and the card's first
// target; the daily page shows on the first launch of each day only; the account is never logged.
TEST(CashOut, ACardCashedOutThroughTheFormAndTheDailyPageOverTwoDays) {
  TempDir dir;
  const std::string bind = "GameRoot/HUD/BindPopup/Panel/";
  // The slash binds tighter than the plus, so each dir / "name" is a finished path before it is
  // joined in. The two presses of key Z are the two grants counted in the checks below.
  RunResult r = RunOn(dir, "2026-03-14",
                    "wait 2\n"
                    "dump " + dir / "first.json" + "\n"
                    "click " + CRAZY + "/Panel/CloseButton\n"
                    "key Z\n"
                    "key Z\n"
                    "wait 3\n"
                    "click GameRoot/HUD/WithdrawButton\n"
                    "wait 0.5\n"
                    "click GameRoot/HUD/WithdrawPopup/Panel/PayPalPage/Viewport/List/Card0/CashOutButton\n"
                    "wait 0.5\n"
                    "click " + bind + "Account1\n"
                    "type " + ACCOUNT + "\n"
                    "click " + bind + "Account2\n"
                    "type " + ACCOUNT + "\n"
                    "click " + bind + "ConfirmButton\n"
                    "wait 0.5\n"
                    "dump " + dir / "bound.json" + "\n"
                    "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto prefs = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
  EXPECT_TRUE(ActiveIn(nlohmann::json::parse(ReadFile(dir / "first.json")), CRAZY)) << "the first launch ever";
  auto bound = nlohmann::json::parse(ReadFile(dir / "bound.json"));
  EXPECT_FALSE(ActiveIn(bound, "GameRoot/HUD/BindPopup"));
  EXPECT_TRUE(ActiveIn(bound, "GameRoot/HUD/WithdrawPopup"));
  EXPECT_EQ(prefs.value("AccountPayPalScore0", 0), 1) << prefs.dump();
  // The default of -1 cannot equal the expected 100, so a missing entry fails as well.
  EXPECT_EQ(prefs.value("PayPalScore", -1), 2 * 100 - 100) << "two grants of 100, the first card's 100 spent";
  EXPECT_EQ(prefs.value("AdsWatched", 0), 3) << "two grants and the binding";
  // Three ads watched so far and 30 more make a target of 33.
  EXPECT_EQ(prefs.value("Status2Ads0", 0), prefs.value("AdsWatched", 0) + 30);
  EXPECT_EQ(prefs.value("Account", ""), ACCOUNT);
  EXPECT_EQ(prefs.value("Binded", 0), 1);
  EXPECT_EQ(prefs.value("DAY", 0), 14);
  // Only the first part of the address is searched for, so an account logged with its domain cut
  // off or masked is caught too.
  EXPECT_EQ(r.err.find("player.one"), std::string::npos) << "the account is never logged";
  EXPECT_EQ(r.out.find("player.one"), std::string::npos);
  for (const char* dump : {"first.json", "bound.json"})
    EXPECT_EQ(ReadFile(dir / dump).find("player.one"), std::string::npos) << dump << " holds the account";

  // The rows build on one another through the store and must stay in this order. The store's DAY
  // is the day of the month, 14 after the first launch: the 14th of April matches it and shows no
  // page, and the 15th differs and does.
  struct Later {
    const char* date;
    bool shown;
  } laters[] = {{"2026-03-14", false}, {"2026-04-14", false}, {"2026-04-15", true}};
  for (const Later& l : laters) {
    SCOPED_TRACE(l.date);
    RunResult again = RunOn(dir, l.date, "wait 2\ndump " + dir / "again.json" + "\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ActiveIn(nlohmann::json::parse(ReadFile(dir / "again.json")), CRAZY), l.shown);
    auto p = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
    EXPECT_EQ(p.value("AccountPayPalScore0", 0), 1);
    // The text from position 8 is the day: "2026-04-15" gives 15.
    EXPECT_EQ(p.value("DAY", 0), std::stoi(std::string(l.date).substr(8)));
    EXPECT_EQ(again.err.find("player.one"), std::string::npos);
  }
}
