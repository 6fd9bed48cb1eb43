#pragma once
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

class Scene;
class SceneObject;
class GameHandler;
class Navigation;
class GameArt;
class GameSounds;

// What the pieces of the scene builder hand to one another.
struct GameSceneParts {
  Scene* scene = nullptr;
  const GameArt* art = nullptr;
  const GameSounds* sounds = nullptr;
  SceneObject* loading = nullptr;
  SceneObject* gameRoot = nullptr;
  SceneObject* hud = nullptr;
  GameHandler* handler = nullptr;
  Navigation* navigation = nullptr;
};

// World: camera, background, target with its knives, notes and pieces, knife template.
void BuildGameWorld(GameSceneParts& parts);
// Canvas over the world: balances, level and stage, knife counter, chances, flashes, claim buttons.
void BuildGameHud(GameSceneParts& parts);
// The loading panel is in startup/, the popups in popups/.
