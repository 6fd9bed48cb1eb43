#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/core/DebugGame.h"
#include "game/core/GameHandler.h"
#include "game/core/MyUIHoverListener.h"
#include "game/core/SoundManager.h"
#include "game/data/DataServer.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/data/LevelGenerator.h"
#include "game/localisation/Translations.h"
#include "game/rewards/Vantor.h"
#include "game/startup/LoadinScreen.h"
#include "game/ui/Navigation.h"
#include "scene/CollectEffectPrefab.h"
#include "scene/GameSceneParts.h"
#include "scene/SceneBuilder.h"
#include "scene/art/GameArt.h"
#include "scene/popups/ContinuePopup.h"
#include "scene/sounds/GameSounds.h"
#include "scene/startup/LoadingPanel.h"

namespace {
void AddSound(Scene& scene, const GameSounds& snd) {
  SceneObject* audio = scene.CreateObject("Audio");
  auto* music = audio->AddComponent<AudioSource>();
  music->clip = snd.music;
  music->loop = true;
  music->volume = 1;
  music->playOnStart = true;
  auto* sm = audio->AddComponent<SoundManager>();
  sm->musicSource = music;
  sm->shoot = snd.shoot;
  sm->collected = snd.collected;
  sm->singletick = snd.singletick;
  sm->win = snd.win;
  sm->knives = snd.knives;
  sm->fragments = snd.fragments;
  sm->click = snd.click;
  sm->earnCash = snd.earnCash;
  sm->error = snd.error;
  sm->settlement = snd.settlement;
  sm->crediting = snd.crediting;
  sm->metalHit = snd.metalHit;
  sm->woodHit = snd.woodHit;
  sm->bossHit = snd.bossHit;
  sm->lastHit = snd.lastHit;
}
}  // namespace

void BuildScene(Scene& scene, const SceneOptions& options) {
  DataServer::SetBaseUrl(options.dataUrl);
  GameSceneParts parts;
  parts.scene = &scene;
  parts.art = &GameArt::Get();
  parts.sounds = &GameSounds::Get();

  // Awake of everything runs once the whole scene is assembled.
  scene.BeginBatch();
  SceneObject* systems = scene.CreateObject("Systems");
  systems->AddComponent<GoogleSheetsDataLoad>();
  systems->AddComponent<Translations>();
  systems->AddComponent<Vantor>();
  parts.navigation = systems->AddComponent<Navigation>();
  auto* debug = systems->AddComponent<DebugGame>();
  debug->TESTING = options.testing;
  debug->keysActive = options.debugKeys;
  systems->AddComponent<MyUIHoverListener>();
  AddSound(scene, *parts.sounds);

  BuildLoadingPanel(parts);
  parts.gameRoot = scene.CreateObject("GameRoot");
  parts.gameRoot->SetActive(false);  // opened by the loading screen
  parts.handler = parts.gameRoot->AddComponent<GameHandler>();
  BuildGameWorld(parts);
  BuildGameHud(parts);
  BuildCollectEffect(parts);
  BuildContinuePopup(parts);

  auto* screen = parts.loading->AddComponent<LoadinScreen>();
  screen->game = parts.gameRoot;
  systems->AddComponent<LevelGenerator>();  // last: its download may report at once
  scene.EndBatch();
}
