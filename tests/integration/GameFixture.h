#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Dagger.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/sdk/VideoStandIn.h"
#include "scene/kit/SceneBuilder.h"
#include "support/TempDir.h"

// The whole game scene, headless on a manual clock, with every service the executable installs.
// The level sheet comes from a temporary folder so a test can choose its rows.
class GameFixture {
 public:
  static constexpr const char* HEADER = "level,stages,amountOfKnives,duration,direction,angle\n";
  // Header only: rewards keep their fixed ranges unless a test writes rows of its own.
  static constexpr const char* SETTINGS_SHEET = "limit,pp,cash\n";
  static constexpr int MAX_OPEN_FRAMES = 600;

  // `beforeStart` runs once the store is in place and before the game first runs (a returning install).
  explicit GameFixture(const std::string& sheet = DefaultSheet(), uint64_t seed = 7,
                       const std::function<void()>& beforeStart = {}) {
    std::filesystem::create_directories(dir_ / "PelmoraData");
    Files::WriteAllText((dir_ / "PelmoraData" / "LevelsTorvane.csv").string(), sheet);
    Files::WriteAllText((dir_ / "PelmoraData" / "DrevanValues - Cash.csv").string(), SETTINGS_SHEET);
    Files::SetPersistentDataPath((dir_ / "data").string());
    GoogleSheetsDataLoad::vantorSDKOpen = false;

    HeadlessGame::Options o;
    o.dataUrl = "file://" + (dir_ / "PelmoraData").string() + "/";
    o.dataDir = (dir_ / "data").string();
    o.seed = seed;
    game = std::make_unique<HeadlessGame>(o);
    engine = game->engine_.get();
    prefs = game->services().prefs.get();
    game->engine().AddHook(Engine::Phase::Input, [this](float) { FeedInput(); });
    // A later launch on the day of the first: the daily crazy-cash page, which would cover the HUD,
    // stays hidden unless a test stores another day.
    PrefKeys::DAY.Set(game->clock.LocalNow().day);
    if (beforeStart) beforeStart();
    // The game opens at the fourth report, the substitute SDK's first switch; then the first stage starts.
    for (int i = 0; i < MAX_OPEN_FRAMES && !Find("GameRoot")->activeSelf(); ++i) Frames(1);
    // The substitute's later switch (on, at 8 s) would turn the cash features on in the middle of a test;
    // a test that wants them on says so itself.
    if (VantorCallbackManager::Instance) VantorCallbackManager::Instance->StopAllRoutines();
    Frames(1);
  }

  ~GameFixture() { game.reset(); }

  // The SDK's switch on: the balances and the other cash features show.
  void ShowCashFeatures() {
    GoogleSheetsDataLoad::instance->TurnFeatureOnOff(true);
    Frames(1);
  }  // the game lets go of its files before the folder goes

  // Five stages in three bands; every stage of the first band throws exactly `knives` knives.
  static std::string Sheet(int knives, const std::string& duration = "\"3,3\"", const std::string& direction = "1",
                           const std::string& angle = "Full") {
    std::string s = HEADER;
    const char* bounds[] = {"5", "15", "30"};
    for (int band = 0; band < 3; ++band)
      for (int stage = 1; stage <= 5; ++stage)
        s += std::string(bounds[band]) + "," + std::to_string(stage) + ",\"" + std::to_string(knives) + "," +
             std::to_string(knives + 1) + "\"," + duration + "," + direction + "," + angle + "\n";
    return s;
  }
  static std::string DefaultSheet() { return Sheet(3); }

  void Frames(int n) { engine->RunFrames(n); }
  // Lets the substitute's video stand-in play to its end (and the next it queued), when one plays.
  void WatchVideo() {
    for (int i = 0; i < 1200 && VideoStandIn::Instance && VideoStandIn::Instance->IsPlaying(); ++i) Frames(1);
  }
  void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
  // Click sounds started so far: each plays on a source of its own for a few seconds.
  int ClickSounds() {
    SoundManager* sm = SoundManager::instance;
    int n = 0;
    for (AudioSource* s : sm->Object().GetComponentsInChildren<AudioSource>(true))
      n += !s->IsDestroyed() && s->clip == sm->click;
    return n;
  }
  GameHandler& gh() { return *GameHandler::Instance; }
  SceneObject* Find(const std::string& path) { return engine->scene().Find(path); }
  SceneObject* Target() { return Find("GameRoot/TargetRoot/Target"); }

  // A press at a screen point (reference units, y down) this frame and its release the next.
  void Tap(Vec2 at = {540, 1450}) {
    pressAt_ = at;
    pressPending_ = true;
    Frames(1);
    Frames(1);
  }
  // Throws the knife in hand and waits until it has stuck, failed or flown off.
  void Throw(int frames = 30) {
    Tap();
    Frames(frames);
  }
  // Clears the current stage by throwing every knife, turning the held target between throws.
  void ClearStage() {
    HoldTarget();
    for (int guard = 0; guard < 20 && !gh().lastKnife; ++guard) {
      ClearPath();
      Throw();
    }
    ClearPath();
    Throw();
  }
  // Stops the target's own motion and turns it by a fixed step, so throws land apart.
  void HoldTarget() { Tweens::KillTweensOf(Target()->transform); }
  void TurnTarget(float degrees) { Target()->transform.localRotation += degrees; }
  // Turns the held target until no knife in it is near the point of impact (straight below).
  void ClearPath() {
    for (int step = 0; step < 72; ++step) {
      bool clear = true;
      Vec2 c = Target()->transform.Position().XY();
      for (auto* rb : Target()->GetComponentsInChildren<Rigidbody2D>()) {
        if (rb->ObjectPtr() == Target() || rb->Object().tag != "Knife") continue;
        Vec2 d = rb->transform().Position().XY() - c;
        float a = std::fmod(std::atan2(d.y, d.x) * math::RAD2DEG + 90.f + 720.f, 360.f);
        if (a < 25.f || a > 335.f) clear = false;
      }
      if (clear) return;
      TurnTarget(10);
    }
  }

  std::unique_ptr<HeadlessGame> game;
  Engine* engine = nullptr;
  PreferenceStore* prefs = nullptr;

 private:
  void FeedInput() {
    if (releasePending_) {
      Input::FeedPointerUp(pressAt_);
      releasePending_ = false;
    }
    if (pressPending_) {
      Input::FeedPointerDown(pressAt_);
      pressPending_ = false;
      releasePending_ = true;
    }
  }
  TempDir temp_{"game"};
  std::filesystem::path dir_ = temp_.path;
  Vec2 pressAt_{};
  bool pressPending_ = false, releasePending_ = false;
};
