/*
 * Assembles a game that is stepped by hand: the data folder and the random seed are set first,
 * then come the engine, the optional autoplay, the services and last the scene, which is built on
 * all of them. Frames() then drives the lot.
 */
#include "app/HeadlessGame.h"

#include "app/Autoplay.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "game/sdk/VantorSDK.h"
#include "scene/kit/SceneBuilder.h"

HeadlessGame::HeadlessGame(const Options& options) {
  Files::SetPersistentDataPath(options.dataDir);
  Files::EnsureDirectory(options.dataDir);
  Random::InitState(options.seed);
  engine_ = std::make_unique<Engine>(clock, 1.f / 60.f);
  // Time follows the frames that are run, not the wall clock.
  engine_->AddHook(Engine::Phase::Input, [this](float dt) { clock.Advance(dt); });
  if (options.autoplay) {
    autoplay = std::make_unique<Autoplay>();
    autoplay->Install(*engine_);
  }
  services_ = std::make_unique<GameServices>(*engine_, GameServices::Options{options.dataDir, true},
                                             std::make_unique<NullAudioBackend>());
  SceneOptions so;
  so.dataUrl = options.dataUrl;
  so.dataDir = options.dataDir;
  so.language = options.language;
  so.geoUrl = options.geoUrl;
  so.geoKey = options.geoKey;
  so.seed = options.seed;
  so.headless = true;
  so.autoplay = options.autoplay;
  BuildScene(engine_->scene(), so);
}

HeadlessGame::~HeadlessGame() {
  // Autoplay and the service hooks go while the engine they were installed on still lives.
  autoplay.reset();
  services_->ReleaseHooks();
  engine_.reset();
  VantorSDK::Shutdown();  // the bridge is made per game, like the scene that receives its messages
  services_.reset();
}

void HeadlessGame::Frames(int n) { engine_->RunFrames(n); }
