#include "game/startup/LoadinScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rewards/Vantor.h"

namespace {
// The screen's scene wiring on a headless loop, with an SDK wrapper that only carries its flag.
struct Fixture {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  SceneObject* panel = nullptr;
  SceneObject* own = nullptr;  // the screen's own object
  SceneObject* game = nullptr;
  SceneObject* retry = nullptr;
  Slider* bar = nullptr;
  Text* status = nullptr;
  LoadinScreen* screen = nullptr;
  Vantor* vantor = nullptr;

  Fixture() {
    Scene& s = engine.scene();
    SceneObject* sdk = s.CreateObject("Sdk");
    sdk->SetActive(false);  // its start-up would initialise the bridge; the flag is all these tests need
    vantor = sdk->AddComponent<Vantor>();
    Vantor::Instance = vantor;
    panel = s.CreateObject("Loading");
    panel->SetActive(false);
    SceneObject* holder = panel->CreateChild("Progress");
    bar = holder->CreateChild("Bar")->AddComponent<Slider>();
    status = panel->CreateChild("Status")->AddComponent<Text>();
    retry = panel->CreateChild("Retry");
    retry->SetActive(false);
    game = s.CreateObject("GameRoot");
    game->SetActive(false);
    own = s.CreateObject("Screen");
    s.BeginBatch();
    screen = own->AddComponent<LoadinScreen>();
    screen->slider = bar;
    screen->loadingTxt = status;
    screen->button = retry;
    screen->game = game;
    s.EndBatch();
  }
  ~Fixture() { Vantor::Instance = nullptr; }

  // L/S: a sheet's success (its report, then error cleared), C: the country answer, F: the switch,
  // E: a sheet's failure, I: the SDK initialised, R: the retry button.
  void Run(const std::string& events) {
    for (char e : events) {
      switch (e) {
        case 'L':
        case 'S':
          screen->LoadGame();
          screen->error = false;
          break;
        case 'C':
        case 'F': screen->LoadGame(); break;
        case 'E': screen->error = true; break;
        case 'I': vantor->isInitialized = true; break;
        case 'R': screen->RetryLoading(); break;
        default: FAIL() << "unknown event " << e;
      }
    }
  }
  bool Opened() const { return game->activeSelf() && !own->activeSelf(); }
};
}  // namespace

TEST(LoadinScreen, CreationShowsThePanelWithABarOfFour) {
  Fixture f;
  EXPECT_TRUE(f.panel->activeSelf());
  EXPECT_EQ(f.bar->maxValue(), 4.f);
  f.engine.RunFrames(1);
  EXPECT_EQ(f.status->text, "Connecting");
  EXPECT_FALSE(f.retry->activeSelf());
}

TEST(LoadinScreen, LoadingOrder) {
  struct Case {
    const char* events;
    bool opened;
    bool retryShown;
    const char* status;
  };
  const Case cases[] = {
      {"ILSCF", true, false, "Connecting"},
      {"IFCSL", true, false, "Connecting"},
      {"ICLFS", true, false, "Connecting"},
      {"ILSC", false, false, "Connecting"},                  // three reports: still counting
      {"LSCF", false, true, "Please check connection"},      // the SDK not initialised at the full bar
      {"LSCFIR", true, false, "Connecting"},                 // initialised afterwards: the retry opens
      {"LSCFR", false, true, "Please check connection"},     // retry while still not initialised
      {"LSCFRR", false, true, "Please check connection"},
      {"IFFCE", false, false, "Connecting"},                 // a failing sheet keeps the bar below four
      {"ICFFES", false, true, "Please check connection"},    // success at the full bar still sees the error
      {"ICFFESR", true, false, "Connecting"},                // ...and the following retry opens
      {"ICFFEF", false, true, "Please check connection"},    // a late switch report while a sheet fails
      {"IELSCF", true, false, "Connecting"},                 // a sheet that failed once, then came in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    Fixture f;
    f.engine.RunFrames(1);
    f.Run(c.events);
    EXPECT_EQ(f.Opened(), c.opened);
    EXPECT_EQ(f.retry->activeSelf(), c.retryShown);
    EXPECT_EQ(f.status->text, c.status);
    EXPECT_LE(f.screen->steps, LoadinScreen::STEPS_NEEDED);
  }
}

TEST(LoadinScreen, AFifthReportAfterOpeningShowsTheGameAgainAndKeepsTheBarFull) {
  Fixture f;
  f.Run("ILSCF");
  ASSERT_TRUE(f.Opened());
  f.game->SetActive(false);
  f.Run("F");
  EXPECT_TRUE(f.game->activeSelf());
  EXPECT_EQ(f.screen->steps, 4);
  EXPECT_EQ(f.bar->value(), 4.f);
}

TEST(LoadinScreen, TheBarFillsSmoothlyAndTheSpinnerTurnsWhileWaiting) {
  Fixture f;
  SceneObject* spinner = f.own->CreateChild("Spinner");
  f.screen->spinner = spinner;
  f.engine.RunFrames(1);
  f.Run("LS");
  f.engine.RunFrames(1);
  EXPECT_GT(f.bar->value(), 0.f);
  EXPECT_LT(f.bar->value(), 2.f) << "eases towards the count, not a jump";
  f.engine.RunFrames(60);
  EXPECT_FLOAT_EQ(f.bar->value(), 2.f);
  const float turned = spinner->transform.localRotation;
  f.engine.RunFrames(30);
  EXPECT_NE(spinner->transform.localRotation, turned) << "a slow start shows motion";
}
