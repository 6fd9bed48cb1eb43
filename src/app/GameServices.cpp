/*
 * Creates the engine services, publishes the event system, store and HTTP client as the current
 * ones, and hooks their work into the frame phases. Requests are handled in the Late phase and
 * preferences are committed at EndOfFrame. Teardown has two steps, because the event system must
 * go while the engine is still alive.
 */
#include "app/GameServices.h"

#include <filesystem>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/io/Http.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

GameServices::GameServices(Engine& engine, const Options& options, std::unique_ptr<AudioBackend> audioBackend) {
  events = std::make_unique<EventSystem>(engine.scene());
  events->Install(engine);
  EventSystem::SetCurrent(events.get());

  prefs = std::make_unique<PreferenceStore>((std::filesystem::path(options.dataDir) / "prefs.sqlite").string());
  PreferenceStore::SetCurrent(prefs.get());
  // The hooks capture this object, so it must outlive the last frame the engine runs.
  engine.AddHook(Engine::Phase::EndOfFrame, [this](float) { prefs->Commit(); });

  http = std::make_unique<Http>();
  Http::SetCurrent(http.get());
  // Headless: a request completes in the frame that sent it, so latency cannot change the run.
  bool headless = options.headless;
  engine.AddHook(Engine::Phase::Late, [this, headless](float) {
    if (headless)
      http->WaitForInFlight();
    else
      http->Poll();
  });

  tweens = std::make_unique<TweenManager>();
  tweens->Install(engine);
  physics = std::make_unique<PhysicsWorld>();
  physics->Install(engine);
  audio = std::make_unique<AudioSystem>(std::move(audioBackend));
  audio->Install(engine);
}

void GameServices::ReleaseHooks() {
  // The comparison leaves the current pointer alone if another instance has taken it over.
  if (EventSystem::Current() == events.get()) EventSystem::SetCurrent(nullptr);
  events.reset();
}

GameServices::~GameServices() {
  ReleaseHooks();
  // Saves changes made after the last EndOfFrame commit, such as those made during teardown.
  if (prefs) prefs->Commit();
  audio.reset();
  physics.reset();
  tweens.reset();
  if (Http::Current() == http.get()) Http::SetCurrent(nullptr);
  http.reset();
  prefs.reset();
}
