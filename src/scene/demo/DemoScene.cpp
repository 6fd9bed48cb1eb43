/*
 * Assembles the demo in a fixed order: the controller with its sounds and skins, the audio
 * sources, the world, then the canvas with the panel. The world and panel builders store
 * references in the controller, which ties the parts together. All objects are made between
 * BeginBatch and EndBatch, so no component wakes before its neighbours are wired up. A missing
 * physics world or tween manager is only logged, and building goes on.
 */
#include "scene/demo/DemoScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "scene/kit/SceneBuilder.h"
#include "scene/art/GameArt.h"
#include "scene/demo/DemoController.h"
#include "scene/demo/DemoPanel.h"
#include "scene/demo/DemoWorld.h"
#include "scene/sounds/GameSounds.h"

namespace {
struct SkinChoice {
  const char* name;
  int knife;  // index into the art's knives
};
constexpr SkinChoice SKINS[] = {{"Classic", 0}, {"Gilded", 8}, {"Emerald", 28}, {"Frost", 33}, {"Prism", 39}};
constexpr float MUSIC_VOLUME = 0.6f;
}  // namespace

void BuildDemoScene(Scene& scene, const SceneOptions& options) {
  Log::Info("demo: building the engine demo scene (seed " + std::to_string(options.seed) + ")");
  if (!PhysicsWorld::Current()) Log::Warning("demo: no physics world is installed; the knife will fly through");
  if (!TweenManager::Current()) Log::Warning("demo: no tween manager is installed; nothing will animate");
  const GameArt& art = GameArt::Get();
  const GameSounds& sounds = GameSounds::Get();

  // Awake and OnEnable wait until every object has its values, as when a scene file loads.
  scene.BeginBatch();
  SceneObject* root = scene.CreateObject("Demo");
  auto* controller = root->AddComponent<DemoController>();
  controller->sounds = &sounds;
  // Fill the skins before DemoPanel::Build runs: it makes a page and a dot for each skin present
  // at that moment. The first entry, index 0, is the controller's initial skin.
  for (const SkinChoice& s : SKINS) controller->skins.push_back({s.name, art.knives[size_t(s.knife)]});

  SceneObject* effects = root->CreateChild("Effects");
  controller->effects = effects->AddComponent<AudioSource>();
  SceneObject* musicObj = root->CreateChild("Music");
  auto* music = musicObj->AddComponent<AudioSource>();
  music->clip = sounds.music;
  music->loop = true;
  music->playOnStart = true;
  music->volume = MUSIC_VOLUME;
  controller->music = music;

  DemoWorld::Build(scene, *controller);

  SceneObject* canvas = scene.CreateObject("Canvas");
  RectTransform::Of(*canvas);
  canvas->AddComponent<UiCanvas>();
  DemoPanel::Build(*canvas, *controller);
  scene.EndBatch();
}
