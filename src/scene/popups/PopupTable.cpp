/*
 * Keeps one table of rows that drives the building, lookup and closing of the game's popups.
 * BuildPopups walks it once: it calls each builder, stores the root in the row's Navigation member
 * and queues it for warming. The Back functions keep no pointers and find the popups again by
 * scene path, so a row's name, the built object's name and the close path must stay in step.
 */
#include "scene/popups/PopupTable.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/popups/PopupBuilders.h"
#include "scene/popups/PopupWarmer.h"

namespace {
constexpr const char* HUD = "GameRoot/HUD/";
// Matches the names BuildPopupFrame gives the panel and its close control. Other rows name a
// control directly under the popup's root, or none.
constexpr const char* CLOSE = "Panel/CloseButton";
using enum BotAnswer;

// The account form stands after the withdrawal pages, which it wires itself into, and is drawn over them.
const std::array ROWS = {
    PopupRow{"ContinuePopup", BuildContinuePopup, &Navigation::continuePopup, Press, "ContinueButton", nullptr},
    PopupRow{"WithdrawPopup", BuildWithdrawPopup, &Navigation::withDrawPopup, Press, CLOSE, CLOSE},
    PopupRow{"BindPopup", BuildBindPopup, &Navigation::bindPopup, Press, CLOSE, CLOSE},
    PopupRow{"CrazyCashPopup", BuildCrazyCashPopup, &Navigation::crazyCashPopup, Press, CLOSE, CLOSE},
    PopupRow{"ShopPopup", BuildShop, &Navigation::shopPopup, Press, CLOSE, CLOSE},
    PopupRow{"PaypalPrizePopup", BuildPaypalPrizePopup, &Navigation::paypalPrizePopup, Offer, nullptr, "NoThanks"},
    PopupRow{"CashPrizePopup", BuildCashPrizePopup, &Navigation::cashPrizepopup, Offer, nullptr, "NoThanks"},
    PopupRow{"LevelPrizePopup", BuildLevelPrizePopup, &Navigation::levelPopup, CardGame, nullptr, "NoThanks"},
    // Collecting is its only way out.
    PopupRow{"iPhoneRewardedPopup", BuildiPhoneRewardedPopup, &Navigation::iPhoneRewardedPopup, Press,
             "CollectButton", "CollectButton"},
    PopupRow{"iPhonePopup", BuildiPhonePopup, &Navigation::iPhonePopup, Press, "OkButton", CLOSE},
    PopupRow{"KnivesPopup", BuildKnivesPopup, &Navigation::knivesPopup, Offer, nullptr, "NoThanks"},
    PopupRow{"SettingsPopup", BuildSettingsPopup, &Navigation::settingsPopup, Press, "OkButton", CLOSE},
    PopupRow{"RatePopup", BuildRatePopup, &Navigation::ratePopup, Press, "LaterButton", "LaterButton"},
};
}  // namespace

std::string PopupRow::Path() const { return std::string(HUD) + name; }

std::span<const PopupRow> Popups() { return ROWS; }

const PopupRow* FindPopup(std::string_view name) {
  for (const PopupRow& row : ROWS)
    if (name == row.name) return &row;
  return nullptr;
}

void BuildPopups(GameSceneParts& parts) {
  PopupWarmer* warmer = parts.loading ? parts.loading->AddComponent<PopupWarmer>() : nullptr;
  for (const PopupRow& row : ROWS) {
    SceneObject* root = row.build(parts);
    // A root with another name could not be found by its row's path later, so it is logged and
    // neither stored nor warmed; the remaining popups are still built.
    if (!root || root->name != row.name) {
      Log::Error(std::string("popup ") + row.name + " was built as " + (root ? root->name : "nothing"));
      continue;
    }
    if (parts.navigation) parts.navigation->*row.member = root;
    if (warmer) warmer->Add(root);
  }
}

const PopupRow* TopOpenPopup(Scene& scene) {
  const PopupRow* top = nullptr;
  // Starting at -1 lets a popup at sibling index 0 win. With the withdrawal pages at, say, 6 and
  // the account form at 9, the form's row is returned.
  int topIndex = -1;
  for (const PopupRow& row : ROWS)
    if (SceneObject* o = scene.Find(row.Path()); o && o->ActiveInHierarchy() && o->SiblingIndex() > topIndex) {
      top = &row;
      topIndex = o->SiblingIndex();
    }
  return top;
}

bool CloseTopPopup(Scene& scene) {
  const PopupRow* top = TopOpenPopup(scene);
  if (!top) return false;
  // A control that is hidden or spent (a shuffle still running, an answer already given) takes no press.
  if (top->close)
    if (SceneObject* o = scene.Find(top->Path() + "/" + top->close))
      if (auto* button = o->GetComponent<Button>(); button && button->IsInteractable()) button->onClick.Invoke();
  // An open popup uses up Back even when nothing was pressed, as with ContinuePopup, whose close
  // is nullptr.
  return true;
}
