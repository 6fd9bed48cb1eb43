#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

struct GameSceneParts;
class Navigation;
class Scene;
class SceneObject;

// How the autoplay bot answers a popup.
enum class BotAnswer {
  Press,     // presses botPresses
  Offer,     // takes the offer (its video or claim) or declines it (the close control), by a coin
  CardGame,  // picks face-down cards, or declines, once the shuffle is done
};

// One popup of the game screen: how it is built, where Navigation keeps it, how the bot answers it and
// what Back presses on it.
struct PopupRow {
  const char* name;  // its object under the HUD
  SceneObject* (*build)(GameSceneParts&);
  Ref<SceneObject> Navigation::*member;
  BotAnswer bot;
  const char* botPresses;  // below the popup; only for BotAnswer::Press
  const char* close;       // its close or decline control, below the popup; nullptr: Back leaves it open

  std::string Path() const;  // from the scene's root
};

// Every popup, in the order they are built, which is the order they are drawn in (the last on top).
std::span<const PopupRow> Popups();
const PopupRow* FindPopup(std::string_view name);

// Builds every popup under parts.hud and fills its Navigation member; the loading panel readies them.
void BuildPopups(GameSceneParts& parts);

// The shown popup drawn over all other shown ones; nullptr when none is shown.
const PopupRow* TopOpenPopup(Scene& scene);
// Back: presses the top open popup's close or decline control, as a tap would, when it can be pressed
// now. False when no popup is open, so Back can do what it does on the bare game.
bool CloseTopPopup(Scene& scene);
