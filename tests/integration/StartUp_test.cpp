#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "engine/ui/Button.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/data/LevelGenerator.h"
#include "game/localisation/Translations.h"
#include "game/startup/LoadinScreen.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
using namespace std::chrono_literals;
// Five stages of one level. The quotes keep a list such as 3,4 inside a single column.
const char* LEVELS =
    "level,stages,amountOfKnives,duration,direction,angle\n"
    "5,1,\"3,4\",\"3,3\",1,Full\n5,2,\"3,4\",\"3,3\",1,Full\n5,3,\"3,4\",\"3,3\",1,Full\n"
    "5,4,\"3,4\",\"3,3\",1,Full\n5,5,\"3,4\",\"3,3\",1,Full\n";
// Passed to the game as its geolocation key; a test also searches the captured log for this exact
// text.
const char* KEY = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";

// The whole game headless over a folder of sheets, with an optional loopback geolocation service.
struct StartUp {
  TempDir temp{"startup"};
  // Initialised from temp, so it has to stay declared after it.
  std::filesystem::path dir = temp.path;
  std::unique_ptr<HeadlessGame> game;

  // With `levels` false the level sheet is left out, which makes its load fail. The cash sheet is
  // written either way, with a header and no rows.
  void WriteSheets(bool levels = true) {
    std::filesystem::create_directories(dir / "PelmoraData");
    if (levels) Files::WriteAllText((dir / "PelmoraData" / "LevelsTorvane.csv").string(), LEVELS);
    Files::WriteAllText((dir / "PelmoraData" / "DrevanValues - Cash.csv").string(), "limit,pp,cash\n");
  }
  // An empty geoUrl means no geolocation service. The game's own data goes under the temporary
  // folder too, so runs do not share it.
  void Start(const std::string& geoUrl = "", const std::string& language = "en") {
    HeadlessGame::Options o;
    o.dataUrl = "file://" + (dir / "PelmoraData").string() + "/";
    o.dataDir = (dir / "data").string();
    o.geoUrl = geoUrl;
    o.geoKey = KEY;
    o.language = language;
    game = std::make_unique<HeadlessGame>(o);
  }
  // The game is destroyed here, before the members, so the folder object outlives it whatever
  // order they are declared in.
  ~StartUp() { game.reset(); }
  SceneObject* Find(const std::string& path) { return game->engine().scene().Find(path); }
  // Both halves matter: the game root has to be on and the loading screen gone. Find needs a
  // started game.
  bool Opened() { return Find("GameRoot")->activeSelf() && !Find("Loading")->activeSelf(); }
  // A missing object or text gives a marker with its path, so a failed comparison names what was
  // not found instead of crashing.
  std::string TextAt(const std::string& path) {
    SceneObject* o = Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
};
}  // namespace

TEST(StartUp, ALevelSheetThatFailsOnceThenComesInOpensTheGameByItself) {
  StartUp s;
  s.WriteSheets(false);
  s.Start();
  s.game->Frames(60);
  EXPECT_TRUE(LoadinScreen::instance->error);
  s.WriteSheets(true);  // the retry at 2 s finds it
  s.game->Frames(120);
  // Its success was the fourth report and came before it cleared its own error: the failure text.
  EXPECT_FALSE(s.Opened());
  EXPECT_FALSE(LoadinScreen::instance->error);
  EXPECT_EQ(s.TextAt("Loading/Status"), "Please check connection");
  EXPECT_TRUE(s.Find("Loading/RetryButton")->activeSelf());
  // 60 + 120 + 360 frames make 9 s at 60 frames a second, just past that switch.
  s.game->Frames(6 * 60);  // the substitute's second switch, at 8 s, is a late report that finds no error
  EXPECT_TRUE(s.Opened());
}

TEST(StartUp, TheCountryPicksTheLanguageOfTheHudTheSymbolAndTheMultiplier) {
  struct Case {
    const char* body;
    const char* hint;   // the throw hint, shown until the first throw
    const char* retry;  // the loading screen's retry button
    const char* balance;
    const char* level;
    const char* coin;  // the Cash balance's coin carries the currency's sign
  };
  // The stored balance is 3, so the amounts show the multipliers: 5 for Brazil, 150 for Japan,
  // 25000 for Vietnam and 1 for the default. A body naming both Brazil and Japan gets Japan's set.
  // Lower-case "brazil" or no country at all falls back to English and dollars.
  const Case cases[] = {
      {R"({"country_name":"Brazil"})", "Toque para lançar", "Tentar de novo", "R$15", "Nível 1", "coin_real"},
      {R"({"country_name":"Japan"})", "タップして投げる", "再試行", "¥450", "レベル 1", "coin_yen"},
      {R"({"country_name":"Vietnam"})", "Chạm để ném", "Thử lại", "₫75000", "Cấp 1", "coin_dong"},
      {R"({"country_name":"Brazil and Japan"})", "タップして投げる", "再試行", "¥450", "レベル 1", "coin_yen"},
      {R"({"country_name":"brazil"})", "Tap to throw", "Retry", "$3", "Level 1", "coin_dollar"},
      {R"({"city":"Porto"})", "Tap to throw", "Retry", "$3", "Level 1", "coin_dollar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    httplib::Server server;
    server.Get("/geo/json/", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(c.body, "application/json");
    });
    // Binding before the thread starts makes the port known here, and letting the system pick it
    // avoids clashes with ports in use.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
    {
      // This scope ends the game before the server is stopped.
      StartUp s;
      s.WriteSheets();
      // Capturing starts before the game does, so the key search below covers start-up as well.
      LogCapture log;
      s.Start("http://127.0.0.1:" + std::to_string(port) + "/geo");
      Prefs::SetInt("PayPalScore", 3);
      Prefs::SetInt("FirstThrowDone", 0);
      // Frames run faster than real time while the server answers in real time, hence the short
      // sleep in each. The cap is 600 frames, 10 s of game time.
      for (int i = 0; i < 600 && !s.Opened(); ++i) {
        s.game->Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // let the loopback answer
      }
      ASSERT_TRUE(s.Opened());
      s.game->Frames(2);
      EXPECT_EQ(s.TextAt("GameRoot/HUD/ThrowHint"), c.hint);
      EXPECT_EQ(s.TextAt("Loading/RetryButton/Label"), c.retry);
      EXPECT_EQ(s.TextAt("GameRoot/HUD/PayPal/Value"), c.balance);
      EXPECT_EQ(s.TextAt("GameRoot/HUD/Level"), c.level);
      Image* coin = s.Find("GameRoot/HUD/Cash/Icon")->GetComponent<Image>();
      ASSERT_TRUE(coin && coin->sprite);
      EXPECT_EQ(coin->sprite->name, c.coin);
      EXPECT_EQ(log.All().find(KEY), std::string::npos);
    }
    // Stopping makes listen_after_bind return, without which the join would wait forever.
    server.stop();
    t.join();
  }
}

// With no service address, "vi" yields the same country name a reply would have carried, and the
// symbol and multiplier follow from it.
TEST(StartUp, TheLanguageOptionAnswersForAMissingService) {
  StartUp s;
  s.WriteSheets();
  s.Start("", "vi");
  s.game->Frames(100);
  ASSERT_TRUE(s.Opened());
  EXPECT_EQ(GoogleSheetsDataLoad::instance->res.country_name, "Vietnam");
  EXPECT_EQ(GameHandler::Instance->currencySymbol, "₫");
  EXPECT_EQ(Translations::Multiplier(), 25000);
}

namespace {
std::vector<std::string> ErrorsOf(const LogCapture& log, const std::string& owner) {
  std::vector<std::string> out;
  for (const std::string& e : log.Errors())
    if (e.rfind(owner + ":", 0) == 0) out.push_back(e);
  return out;
}
}  // namespace

// A data server that is down: "Connecting" for ten seconds, then the offer to play offline, in the
// language in force; taking it opens the game with the shipped sheets.
TEST(StartUp, ADataServerThatIsDownOffersPlayOfflineWithTheShippedSheets) {
  struct Case {
    const char* language;
    const char* label;
  } cases[] = {{"en", "Play offline"}, {"pt-BR", "Jogar offline"}, {"vi", "Chơi ngoại tuyến"}, {"ja", "オフラインで遊ぶ"}};
  // One row a line under its header.
  const auto shipped = Files::ReadAllText(Files::AssetsPath() + "/PelmoraData/LevelsTorvane.csv");
  ASSERT_TRUE(shipped);
  const size_t shippedRows = size_t(std::count(shipped->begin(), shipped->end(), '\n')) - 1;
  ASSERT_GT(shippedRows, 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    StartUp s;  // no sheets on the server
    s.Start("", c.language);
    s.game->Frames(int(9.5f * 60));
    SceneObject* offline = s.Find("Loading/PlayOfflineButton");
    ASSERT_TRUE(offline);
    EXPECT_FALSE(offline->activeSelf()) << "the retries get their ten seconds first";
    EXPECT_FALSE(s.Opened());
    s.game->Frames(60);
    ASSERT_TRUE(offline->activeSelf());
    EXPECT_EQ(s.TextAt("Loading/PlayOfflineButton/Label"), c.label);
    offline->GetComponent<Button>()->onClick.Invoke();
    s.game->Frames(2);
    EXPECT_TRUE(s.Opened());
    EXPECT_FALSE(offline->activeSelf());
    EXPECT_EQ(LevelGenerator::instance->level.size(), shippedRows) << "the shipped level sheet";
    const int tries = LevelGenerator::instance->attempts;
    s.game->Frames(5 * 60);
    EXPECT_EQ(LevelGenerator::instance->attempts, tries) << "offline, the loader stops trying";
    EXPECT_EQ(LevelGenerator::instance->level.size(), shippedRows);
  }
}

TEST(StartUp, OfflinePlayPrefersTheCopyAnEarlierRunKeptAndNeedsOne) {
  StartUp s;
  s.WriteSheets();
  s.Start();
  s.game->Frames(120);
  ASSERT_TRUE(s.Opened());
  s.game.reset();
  std::filesystem::remove_all(s.dir / "PelmoraData");  // the server is gone the next time
  s.Start();
  s.game->Frames(11 * 60);
  s.Find("Loading/PlayOfflineButton")->GetComponent<Button>()->onClick.Invoke();
  s.game->Frames(2);
  ASSERT_TRUE(s.Opened());
  EXPECT_EQ(LevelGenerator::instance->level.size(), 5u) << "the five rows the earlier run downloaded";

  // A first run with neither a kept nor a shipped copy has nothing to play with: no offer.
  TempDir emptyAssets{"assets"};
  const std::string assets = Files::AssetsPath();
  Files::SetAssetsPath(emptyAssets.path);
  {
    StartUp fresh;
    fresh.Start();
    fresh.game->Frames(20 * 60);
    EXPECT_FALSE(fresh.Find("Loading/PlayOfflineButton")->activeSelf());
    EXPECT_FALSE(fresh.Opened());
  }
  Files::SetAssetsPath(assets);
}

// Every 2 seconds a retry, as ever; the log hears of the first failure, then once a minute.
TEST(StartUp, ASheetThatKeepsFailingIsLoggedOnceThenOnceAMinute) {
  StartUp s;
  LogCapture log;
  s.Start();
  s.game->Frames(130 * 60);
  EXPECT_GE(LevelGenerator::instance->attempts, 64) << "retries every 2 s";
  for (const char* owner : {"LevelGenerator", "GoogleSheetsDataLoad"}) {
    SCOPED_TRACE(owner);
    const auto lines = ErrorsOf(log, owner);
    ASSERT_EQ(lines.size(), 3u) << log.All();  // at the start, after a minute, after two
    EXPECT_NE(lines[0].find("retrying every 2 s"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("still fails after"), std::string::npos) << lines[1];
  }
  // Nothing else reaches the terminal about them: not the failed requests either.
  size_t told = 0;
  for (const auto& line : log.Lines())
    if (line.level >= LogLevel::Warning &&
        (line.text.find("LevelsTorvane") != std::string::npos || line.text.find("DrevanValues") != std::string::npos))
      ++told;
  EXPECT_EQ(told, 6u) << log.All();
}
