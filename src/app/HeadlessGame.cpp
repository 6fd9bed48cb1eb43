#include "app/HeadlessGame.h"

#include <filesystem>

#include "app/Autoplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "scene/SceneBuilder.h"

HeadlessGame::HeadlessGame(const Options& options) {
  Files::SetPersistentDataPath(options.dataDir);
  Files::EnsureDirectory(options.dataDir);
  Random::InitState(options.seed);
  engine_ = std::make_unique<Engine>(clock, 1.f / 60.f);
  engine_->AddHook(Engine::Phase::Input, [this](float dt) { clock.Advance(dt); });
  if (options.autoplay) {
    autoplay = std::make_unique<Autoplay>();
    autoplay->Install(*engine_);
  }
  events = std::make_unique<EventSystem>(engine_->scene());
  events->Install(*engine_);
  EventSystem::SetCurrent(events.get());
  physics = std::make_unique<PhysicsWorld>();
  physics->Install(*engine_);
  prefs = std::make_unique<PreferenceStore>((std::filesystem::path(options.dataDir) / "prefs.sqlite").string());
  PreferenceStore::SetCurrent(prefs.get());
  engine_->AddHook(Engine::Phase::EndOfFrame, [this](float) { prefs->Commit(); });
  http = std::make_unique<Http>();
  Http::SetCurrent(http.get());
  engine_->AddHook(Engine::Phase::Late, [this](float) { http->WaitForInFlight(); });
  tweens = std::make_unique<TweenManager>();
  tweens->Install(*engine_);
  audio = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
  audio->Install(*engine_);

  SceneOptions so;
  so.dataUrl = options.dataUrl;
  so.dataDir = options.dataDir;
  so.seed = options.seed;
  so.headless = true;
  so.autoplay = options.autoplay;
  BuildScene(engine_->scene(), so);
}

HeadlessGame::~HeadlessGame() {
  // Hooks come off the engine while it exists; the scene then goes before the services it uses.
  autoplay.reset();
  EventSystem::SetCurrent(nullptr);
  events.reset();
  audio.reset();
  engine_.reset();
  physics.reset();
  tweens.reset();
  Http::SetCurrent(nullptr);
  http.reset();
  prefs.reset();
}

void HeadlessGame::Frames(int n) { engine_->RunFrames(n); }
