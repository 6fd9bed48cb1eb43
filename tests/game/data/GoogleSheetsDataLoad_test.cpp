/*
 * Runs the settings loader in a headless game against an HTTP server on the loopback address,
 * whose answers can be changed in mid-run. The loader fetches a CSV sheet into three lists and a
 * local copy, and settles a country that picks the language and currency symbol; each of the two
 * adds a step to the loading screen when it is done. A manual clock advances a sixtieth of a
 * second per frame and each frame waits for its requests, so results and retries can be pinned to
 * frame counts. The server answers on its own threads, so the tests take its mutex to change an
 * answer or read what was recorded.
 */
#include "game/data/GoogleSheetsDataLoad.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "game/data/DataServer.h"
#include "game/localisation/Translations.h"
#include "game/startup/LoadinScreen.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"
#include "support/TestCertificate.h"
#include "support/TempDir.h"

namespace {
using namespace std::chrono_literals;

// The rewards are quoted because they contain commas themselves: "50,80" has to arrive as one
// cell, not two.
const char* GOOD_SHEET =
    "Cash Limit,PayPal Card Reward,Cash Reward\n"
    "5000,\"50,80\",\"3800,4800\"\n"
    "20000,\"40,60\",\"3200,4200\"\n";
// Sent with the country lookup and then searched for in the captured log, where it must not turn
// up.
const char* KEY = "6f1c2a9e-3b4d-4e8f-9a01-b2c3d4e5f607";

// A loopback data server and geolocation service whose answers a test can change while the game runs.
struct Server {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Guards the answers and the recorded request fields, which the test and the server's threads
  // share. The hit counter is atomic instead and is read without the lock.
  std::mutex m;
  std::condition_variable released;
  bool release = false;
  int status = 200;
  bool hang = false;
  std::string body = GOOD_SHEET;
  std::string geoBody;
  int geoStatus = 200;
  bool geoHang = false;
  std::string rawTarget, apikey;
  size_t queryKeys = 0;
  std::atomic<int> geoHits{0};

  Server() {
    // The route is written with plain spaces, since the library matches the decoded path. The raw
    // target is recorded to show how the name was encoded on the wire.
    server.Get("/PelmoraData/DrevanValues - Cash.csv", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock l(m);
      rawTarget = req.target;
      // Waiting gives up the mutex, so the test can go on changing answers. Three seconds outlast
      // the client's one-second timeout, so the client is the one to give up, and the bound keeps
      // a forgotten release from blocking for good.
      if (hang) released.wait_for(l, 3s, [this] { return release; });
      res.status = status;
      res.set_content(body, "text/csv");
    });
    server.Get("/geo/json/", [this](const httplib::Request& req, httplib::Response& res) {
      ++geoHits;
      std::unique_lock l(m);
      // Recorded before the possible hang, so the key can be checked even for a request that was
      // not answered in time.
      apikey = req.get_param_value("apikey");
      queryKeys = req.params.size();
      if (geoHang) released.wait_for(l, 3s, [this] { return release; });
      res.status = geoStatus;
      res.set_content(geoBody, "application/json");
    });
    // The port is known as soon as the socket is bound, before the serving thread starts, so it
    // can be read without waiting for that thread.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~Server() {
    {
      std::lock_guard l(m);
      // Frees any handler still hanging before the server is stopped; otherwise joining its thread
      // would have to wait out the rest of the three seconds.
      release = true;
    }
    released.notify_all();
    server.stop();
    thread.join();
  }
  std::string Root() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// One headless loop; a request completes in the frame it was sent.
struct Fixture {
  // Declared before the engine, which is built on it: members are destroyed in reverse order, so
  // the clock outlives its user.
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  Http http;
  TempDir temp{"settings"};
  LoadinScreen* loading = nullptr;
  GameHandler* handler = nullptr;
  Translations* translations = nullptr;
  Text* caption = nullptr;

  explicit Fixture(const std::string& base) {
    Http::SetCurrent(&http);
    // One second is well under the three the server hangs for, so a hung answer shows up as a
    // timeout.
    http.SetTimeouts(1, 1);
    // Blocks at the end of a frame until the requests sent in it have finished. Without this the
    // frame in which an answer arrives would depend on the machine's speed.
    engine.AddHook(Engine::Phase::Late, [this](float) { http.WaitForInFlight(); });
    Files::SetPersistentDataPath(temp.path);
    DataServer::SetBaseUrl(base);
    loading = engine.scene().CreateObject("Loading")->AddComponent<LoadinScreen>();
    SceneObject* root = engine.scene().CreateObject("GameRoot");
    root->SetActive(false);
    handler = root->AddComponent<GameHandler>();
    SceneObject* sys = engine.scene().CreateObject("Translations");
    translations = sys->AddComponent<Translations>();
    // The lists hold the same phrase at the same position in each language, so a caption with the
    // English text can be swapped for its translation.
    translations->List(Language::English) = {"Tap to throw"};
    translations->List(Language::Brazilian) = {"Toque para lançar"};
    translations->List(Language::Vietnamese) = {"Chạm để ném"};
    translations->List(Language::Japanese) = {"タップして投げる"};
    caption = engine.scene().CreateObject("Caption")->AddComponent<Text>();
    caption->text = "Tap to throw";
    translations->txts.push_back(caption);
  }
  // Runs before the members are destroyed, so the global pointer is cleared while the object it
  // points to still exists.
  ~Fixture() { Http::SetCurrent(nullptr); }

  GoogleSheetsDataLoad* Start(const std::string& geoUrl = "", const std::string& geoKey = "") {
    SceneObject* o = engine.scene().CreateObject("Data");
    // The object is inactive while the loader is added and filled in. Switching it on afterwards
    // starts the loader with its addresses and references already in place.
    o->SetActive(false);
    auto* d = o->AddComponent<GoogleSheetsDataLoad>();
    d->loadingScreen = loading;
    d->gameHandler = handler;
    d->geoUrl = geoUrl;
    d->geoKey = geoKey;
    d->offlineCountry = "";
    o->SetActive(true);
    return d;
  }
};
}  // namespace

TEST(GoogleSheetsDataLoad, GoodSheetFillsThreeListsAndTheLocalCopy) {
  Server server;
  Fixture f(server.Root() + "/PelmoraData/");
  auto* d = f.Start();
  f.engine.RunFrames(2);
  ASSERT_EQ(d->currentCashLimit.size(), 2u);
  EXPECT_EQ(d->currentCashLimit[1], "20000");
  EXPECT_EQ(d->ppCardReward[0], "50,80");
  EXPECT_EQ(d->cashReward[1], "3200,4200");
  EXPECT_EQ(d->ppCardReward.size(), 2u);
  EXPECT_EQ(d->cashReward.size(), 2u);
  EXPECT_FALSE(f.loading->error);
  EXPECT_EQ(f.loading->steps, 2) << "the sheet and the offline country answer";
  // The copy equals the server's answer byte for byte, quotes and line ends included, and carries
  // the sheet's name.
  EXPECT_EQ(*Files::ReadAllText(f.temp / "DrevanValues - Cash.csv"), GOOD_SHEET);
  std::lock_guard l(server.m);
  EXPECT_EQ(server.rawTarget, "/PelmoraData/DrevanValues%20-%20Cash.csv");
}

// A sheet with nothing below its header is a valid answer. It gives three empty lists and no
// error, so it sets off no retry.
TEST(GoogleSheetsDataLoad, HeaderOnlyGivesEmptyListsAndAnotherNameFillsNothing) {
  Server server;
  {
    std::lock_guard l(server.m);
    server.body = "Cash Limit,PayPal Card Reward,Cash Reward\n";
  }
  Fixture f(server.Root() + "/PelmoraData/");
  auto* d = f.Start();
  f.engine.RunFrames(2);
  EXPECT_TRUE(d->currentCashLimit.empty());
  EXPECT_TRUE(d->ppCardReward.empty());
  EXPECT_TRUE(d->cashReward.empty());
  EXPECT_FALSE(f.loading->error);
}

// Four ways to fail must look the same to the player: an error on the loading screen and another
// request two seconds later, until an answer arrives.
TEST(GoogleSheetsDataLoad, FailuresSetErrorAndRetryEveryTwoRealSeconds) {
  struct Case {
    const char* name;
    int status;  // 0: nothing listens
    bool hangs;
  };
  for (Case c : {Case{"404", 404, false}, Case{"500", 500, false}, Case{"closed port", 0, false},
                 Case{"hung answer", 200, true}}) {
    SCOPED_TRACE(c.name);
    auto server = std::make_unique<Server>();
    std::string base = server->Root() + "/PelmoraData/";
    if (c.status == 0) {
      // Destroying the server leaves the pointer empty, which later skips the recovery part for
      // this case.
      server.reset();
      base = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/PelmoraData/";
    } else {
      std::lock_guard l(server->m);
      server->status = c.status;
      server->hang = c.hangs;
    }
    Fixture f(base);
    auto* d = f.Start();
    Time::SetTimeScale(0);  // the retry runs on real time
    // Two frames are enough even for the hung answer, because the frame that sent the request
    // blocks until the client times out.
    f.engine.RunFrames(2);
    EXPECT_TRUE(f.loading->error);
    EXPECT_EQ(d->attempts, 1);
    // Two seconds are 120 frames. After 119 of them the count must still be 1, and the next frame
    // sends the second request.
    f.engine.RunFrames(119);
    EXPECT_EQ(d->attempts, 1);
    f.engine.RunFrames(1);
    EXPECT_EQ(d->attempts, 2) << "a new request 2 s after the failure";
    EXPECT_EQ(f.loading->steps, 1) << "only the offline country answer";
    if (server) {
      {
        std::lock_guard l(server->m);
        server->status = 200;
        server->hang = false;
      }
      // Four seconds leave room for the wait that is still running after the failed second
      // attempt, and for the request that follows it.
      f.engine.RunFrames(240);
      EXPECT_FALSE(f.loading->error);
      // The failed attempts added nothing, so one success brings the count from 1 to 2.
      EXPECT_EQ(f.loading->steps, 2);
      EXPECT_EQ(d->currentCashLimit.size(), 2u);
    }
    // The time scale is global, and left at zero it would stop scaled time in the tests that
    // follow.
    Time::SetTimeScale(1);
  }
}

// The country is looked for inside the name, with case respected: "Brazil, Japan" gives Japan
// because that is tried first, and "brazil" matches nothing. An unusable answer leaves the game in
// English with the dollar sign.
TEST(GoogleSheetsDataLoad, CountryLookupPicksLanguageAndSymbolAndNeverLogsTheKey) {
  struct Case {
    const char* name;
    int status;  // 0: closed port
    bool hangs;
    std::string body;
    // Tells whether the lookup adds its loading step. Any answer does, even a 404 or a body that
    // is too large; a timeout or a refused connection does not.
    bool counts;
    const char* symbol;
    const char* caption;
  };
  const Case cases[] = {
      {"Brazil", 200, false, R"({"country_name":"Brazil","city":"Recife"})", true, "R$", "Toque para lançar"},
      {"Japan", 200, false, R"({"country_name":"Japan"})", true, "¥", "タップして投げる"},
      {"Vietnam", 200, false, R"({"country_name":"Vietnam","lat":10.8})", true, "₫", "Chạm để ném"},
      {"Japan before Brazil", 200, false, R"({"country_name":"Brazil, Japan"})", true, "¥", "タップして投げる"},
      {"lower case", 200, false, R"({"country_name":"brazil"})", true, "$", "Tap to throw"},
      {"another country", 200, false, R"({"country_name":"France"})", true, "$", "Tap to throw"},
      {"no country_name", 200, false, R"({"city":"Lisbon"})", true, "$", "Tap to throw"},
      {"not an object", 200, false, R"(["Brazil"])", true, "$", "Tap to throw"},
      {"too large", 200, false, R"({"country_name":"Brazil","pad":")" + std::string(20000, 'x') + "\"}", true, "$",
       "Tap to throw"},
      {"404", 404, false, R"({"country_name":"Brazil"})", true, "$", "Tap to throw"},
      {"500", 500, false, "oops", true, "$", "Tap to throw"},
      {"hang", 200, true, R"({"country_name":"Brazil"})", false, "$", "Tap to throw"},
      {"closed port", 0, false, "", false, "$", "Tap to throw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Server server;
    {
      std::lock_guard l(server.m);
      server.geoBody = c.body;
      server.geoStatus = c.status ? c.status : 200;
      server.geoHang = c.hangs;
    }
    // The loader adds the rest of the path and the key itself, so only the service's base address
    // is given.
    std::string geo = c.status ? server.Root() + "/geo" : "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/geo";
    Fixture f(server.Root() + "/PelmoraData/");
    LogCapture log;
    auto* d = f.Start(geo, KEY);
    f.engine.RunFrames(3);
    EXPECT_EQ(f.loading->steps, c.counts ? 2 : 1) << "the sheet, and the lookup unless it could not connect";
    EXPECT_EQ(f.handler->currencySymbol, c.symbol);
    EXPECT_EQ(f.caption->text, c.caption);
    if (std::string(c.name) == "Brazil") {
      EXPECT_EQ(d->res.city, "Recife");
      EXPECT_TRUE(log.Mentions("Brazil ")) << log.All();
    }
    if (c.status) {
      std::lock_guard l(server.m);
      EXPECT_EQ(server.apikey, KEY);
      // The key is the only parameter, so the request passes on nothing else about the player in
      // its query.
      EXPECT_EQ(server.queryKeys, 1u);
    }
    EXPECT_EQ(log.All().find(KEY), std::string::npos) << log.All();
    // Searching for an empty text finds it at position 0, which would fail the closed-port case
    // for no reason.
    if (!c.body.empty()) {
      EXPECT_EQ(log.All().find(c.body), std::string::npos) << "the answer is never logged whole";
    }
    // The oversized body holds 20000 of these letters, so a run of 64 in the log would show that a
    // shortened piece of it had been written.
    EXPECT_EQ(log.All().find(std::string(64, 'x')), std::string::npos) << "nor a long piece of it";
  }
}

TEST(GoogleSheetsDataLoad, WithoutAServiceTheOfflineCountryAnswersAtOnce) {
  Server server;
  Fixture f(server.Root() + "/PelmoraData/");
  SceneObject* o = f.engine.scene().CreateObject("Data");
  o->SetActive(false);
  auto* d = o->AddComponent<GoogleSheetsDataLoad>();
  // The loading screen is left unset, so this also shows that the loader gets by without one.
  d->gameHandler = f.handler;
  d->offlineCountry = "Vietnam";
  o->SetActive(true);
  f.engine.RunFrames(1);
  EXPECT_EQ(d->res.country_name, "Vietnam");
  EXPECT_EQ(f.handler->currencySymbol, "₫");
  EXPECT_EQ(f.caption->text, "Chạm để ném");
  // The sheet still comes from this server, but the route of the country service is not touched.
  EXPECT_EQ(server.geoHits, 0);
}

TEST(GoogleSheetsDataLoad, FeatureSwitchShowsOrHidesAndAlwaysCountsAStep) {
  Fixture f("file:///nonexistent/PelmoraData/");
  SceneObject* o = f.engine.scene().CreateObject("Data");
  auto* d = o->AddComponent<GoogleSheetsDataLoad>();
  d->loadingScreen = f.loading;
  d->offlineCountry = "";
  SceneObject* pill = f.engine.scene().CreateObject("Pill");
  SceneObject* claim = f.engine.scene().CreateObject("Claim");
  auto* btn = f.engine.scene().CreateObject("Btn")->AddComponent<Button>();
  d->onOffFeatureSet = {pill, claim};
  d->btn = btn;
  // Taken after the loader was added, since its own start-up may already have counted a step.
  const int before = f.loading->steps;
  // Going off, on and off again covers a change in both directions, and leaves the static switch
  // off for later tests.
  for (bool on : {false, true, false}) {
    SCOPED_TRACE(on);
    d->TurnFeatureOnOff(on);
    EXPECT_EQ(GoogleSheetsDataLoad::vantorSDKOpen, on);
    EXPECT_EQ(pill->activeSelf(), on);
    EXPECT_EQ(claim->activeSelf(), on);
    EXPECT_EQ(btn->interactable, on);
  }
  // The loading screen stops counting at the number it needs, so the three steps may not all show.
  EXPECT_EQ(f.loading->steps, std::min(before + 3, LoadinScreen::STEPS_NEEDED));
}

// A caption is collected when it contains a letter of any script. Bare digits, an empty text, a
// currency sign with a number and a hidden caption are left out. The fixture's own caption was
// created first and so comes first.
TEST(GoogleSheetsDataLoad, FKeyCollectsCaptionsWithLettersOnly) {
  Fixture f("file:///nonexistent/PelmoraData/");
  auto* d = f.engine.scene().CreateObject("Data")->AddComponent<GoogleSheetsDataLoad>();
  d->offlineCountry = "";
  f.caption->text = "Level 12";
  for (const char* s : {"12345", "", "¥ 500", "ステージ 3", "Nível"})
    f.engine.scene().CreateObject("T")->AddComponent<Text>()->text = s;
  Text* hidden = f.engine.scene().CreateObject("Hidden")->AddComponent<Text>();
  hidden->text = "Hidden words";
  hidden->Object().SetActive(false);
  // The flag lives inside the hook and lets the key go down in the first frame only, so the second
  // frame shows what happens without a new press.
  f.engine.AddHook(Engine::Phase::Input, [&, pressed = false](float) mutable {
    if (!pressed) Input::FeedKeyDown(KeyCode::F);
    pressed = true;
  });
  f.engine.RunFrames(1);
  EXPECT_EQ(d->Texts, "Level 12|\nステージ 3|\nNível|\n");
  f.engine.RunFrames(1);
  EXPECT_EQ(d->Texts, "Level 12|\nステージ 3|\nNível|\n") << "only when the key goes down";
}

// An empty text passes because it holds nothing that is not a digit. A sign, a space and an
// Arabic-Indic digit fail: only the characters 0 to 9 count.
TEST(GoogleSheetsDataLoad, DigitsOnly) {
  for (auto [text, digits] : {std::pair{"", true}, {"0123456789", true}, {"12a", false}, {"-5", false},
                              {"1 2", false}, {"٣", false}})
    EXPECT_EQ(GoogleSheetsDataLoad::IsDigitsOnly(text), digits) << text;
}

// The lookup over HTTPS against a loopback server with a throwaway certificate: trusted, the answer
// picks the language; not trusted, the request is refused and the game stays in English.
TEST(GoogleSheetsDataLoad, CountryLookupOverTlsIsVerified) {
  TempDir certs{"tls"};
  const std::string cert = certs / "cert.pem", key = certs / "key.pem";
  ASSERT_TRUE(MakeTestCertificate(cert, key)) << "openssl could not make a certificate";
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  std::atomic<int> hits{0};
  tls.Get("/geo/json/", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(R"({"country_name":"Japan"})", "application/json");
  });
  const int port = tls.bind_to_any_port("127.0.0.1");
  // The assertions stand before this point on purpose: returning early with the thread still
  // joinable would end the whole process.
  std::thread serving([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) std::this_thread::sleep_for(1ms);
  const std::string geo = "https://127.0.0.1:" + std::to_string(port) + "/geo";

  struct Case {
    const char* name;
    bool trusted;
    int steps;
    const char* symbol;
    const char* caption;
  };
  const Case cases[] = {
      {"trusted authority", true, 2, "¥", "タップして投げる"},
      {"system authorities only", false, 1, "$", "Tap to throw"},
  };
  // The sheet comes over plain HTTP in both cases, so its step is counted either way and a
  // difference can only come from the lookup.
  Server sheets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(sheets.Root() + "/PelmoraData/");
    // Trust is given to this fixture's own client, so the next case starts again with the system's
    // authorities.
    if (c.trusted) f.http.SetCaFile(cert);
    LogCapture log;
    f.Start(geo, KEY);
    f.engine.RunFrames(3);
    EXPECT_EQ(f.loading->steps, c.steps);
    EXPECT_EQ(f.handler->currencySymbol, c.symbol);
    EXPECT_EQ(f.caption->text, c.caption);
    EXPECT_EQ(log.All().find(KEY), std::string::npos) << log.All();
  }
  // Counted over both cases: one request from the trusted run and none from the other, whose
  // connection is given up before the key is sent.
  EXPECT_EQ(hits.load(), 1) << "an unverified server never gets the request";
  // Stopping makes the serving thread return. It must be joined before the server and the counter
  // it uses go out of scope.
  tls.stop();
  serving.join();
}
