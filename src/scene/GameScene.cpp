/*
 * Assembles the whole game scene inside one batch, then ties its finished parts together. A
 * GameSceneParts record passes from builder to builder: each reads what earlier steps put there
 * and adds its own objects. The wiring steps come after the builders, because they find HUD nodes
 * by path and collect texts from the finished trees. The loading screen receives the inactive game
 * root, and the data loader receives the loading screen.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/DebugGame.h"
#include "game/core/GameHandler.h"
#include "game/core/MyUIHoverListener.h"
#include "game/core/SoundManager.h"
#include "game/data/DataServer.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/data/LevelGenerator.h"
#include "game/localisation/LanguageInfo.h"
#include "game/localisation/SystemLocale.h"
#include "game/localisation/Translations.h"
#include "game/rewards/Vantor.h"
#include "game/startup/LoadinScreen.h"
#include "game/ui/Navigation.h"
#include "scene/CollectEffectPrefab.h"
#include "scene/StageCelebrationBuilder.h"
#include "scene/VideoStandInBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/SceneBuilder.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupTable.h"
#include "scene/sounds/GameSounds.h"
#include "scene/startup/LoadingPanel.h"

namespace {
// Only the music gets an AudioSource here; the effects go to SoundManager as bare clips.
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
// Runs after every builder, since it walks the trees they made.
void WireLocalisation(GameSceneParts& parts, const SceneOptions& options, GoogleSheetsDataLoad& data,
                      Translations& tr) {
  tr.currentMultiplier = LanguageInfo::Of(Language::English).multiplier;
  tr.gameHandler = parts.handler;
  // Passing true takes in inactive objects, which matters because the game root is still inactive
  // here. Texts that a prefab makes later, such as a floating note's amount, are not in this list.
  for (SceneObject* root : {parts.loading, parts.gameRoot})
    for (Text* t : root->GetComponentsInChildren<Text>(true)) tr.txts.push_back(t);
  // The Cash coin carries the currency's sign, so it changes with the language.
  if (SceneObject* coin = parts.gameRoot->Find("HUD/Cash/Icon"))
    if (auto* img = coin->GetComponent<Image>())
      tr.translatableImages.push_back({img, parts.art->coins});

  data.gameHandler = parts.handler;
  data.geoUrl = options.geoUrl;
  data.geoKey = options.geoKey;
  // This English value is only a placeholder: chosen is read below only when known is true.
  Translations::Language chosen = Translations::Language::English;
  // An empty or unrecognised language leaves known false, and the test switch then keeps its
  // effect. A recognised one sets offlineCountry when geoUrl is empty and startLanguage when it is
  // not, never both.
  const bool known = Translations::ParseLanguage(options.language, chosen);
  if (!options.language.empty() && !known)
    Log::Warning("language \"" + options.language + "\" is not one of " + LanguageInfo::JoinedCodes(", ") + "; ignored");
  tr.testing = options.testing && !known;  // a language the tester names wins over the test switch's Portuguese
  // Without a service the chosen language's country stands in for the lookup's answer.
  if (options.geoUrl.empty())
    data.offlineCountry = known ? LanguageInfo::Of(chosen).country : SystemLocale::CountryNameFromEnvironment();
  else if (known) tr.startLanguage = chosen;
}

// The paths must match the names given in BuildGameHud; a renamed node is skipped silently and
// would no longer follow the feature switch.
void WireFeatures(GameSceneParts& parts, GoogleSheetsDataLoad& data) {
  for (const char* path : {"HUD/PayPal", "HUD/Cash", "HUD/WithdrawButton", "HUD/CrazyCashButton"})
    if (SceneObject* o = parts.gameRoot->Find(path)) {
      o->SetActive(GoogleSheetsDataLoad::vantorSDKOpen);
      data.onOffFeatureSet.push_back(o);
    }
  if (SceneObject* prize = parts.gameRoot->Find("HUD/PaypalPrizeButton")) data.btn = prize->GetComponent<Button>();
}
}  // namespace

void BuildScene(Scene& scene, const SceneOptions& options) {
  DataServer::SetBaseUrl(options.dataUrl);
  // This record lives only for this call, so callbacks and prefabs that outlast it must copy what
  // they need, as the floating note's prefab copies its sprites.
  GameSceneParts parts;
  parts.scene = &scene;
  parts.art = &GameArt::Get();
  parts.sounds = &GameSounds::Get();

  // Awake of everything runs once the whole scene is assembled.
  scene.BeginBatch();
  SceneObject* systems = scene.CreateObject("Systems");
  // The table is read before the lookup can answer, and the lookup may answer in its first run.
  auto* translations = systems->AddComponent<Translations>();
  auto* data = systems->AddComponent<GoogleSheetsDataLoad>();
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
  // Must exist before the world, HUD and collect effect are built, as they dereference
  // parts.handler at once.
  parts.handler = parts.gameRoot->AddComponent<GameHandler>();
  BuildGameWorld(parts);
  BuildGameHud(parts);
  BuildCollectEffect(parts);
  BuildStageCelebration(parts);
  BuildPopups(parts);
  BuildVideoStandIn(parts);

  // Neither pointer is checked, so a builder must have set parts.loading to an object that carries
  // a LoadinScreen.
  auto* screen = parts.loading->GetComponent<LoadinScreen>();
  screen->game = parts.gameRoot;
  data->loadingScreen = screen;
  WireFeatures(parts, *data);
  WireLocalisation(parts, options, *data, *translations);
  systems->AddComponent<LevelGenerator>();  // last: its download may report at once
  scene.EndBatch();
}
