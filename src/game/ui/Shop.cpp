/*
 * Builds three pages of knife buttons and sells a random locked knife from the page whose toggle
 * is on. A purchase takes the Cash, draws an index, runs a highlight along the page's buttons up
 * to it, and unlocks and equips the knife when the highlight arrives. PrefKeys keeps what is
 * owned, and a button's interactable flag mirrors it for the page checks, so the two have to
 * change together. OnScrollCompleted sets the current page and price, and unlocking bars a second
 * purchase while one is running.
 */
#include "game/ui/Shop.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/localisation/Translations.h"

namespace {
constexpr int PRICES[] = {1000, 2000, 3000};

bool IsOn(const Ref<Toggle>& t) { return t && t->isOn(); }

bool AnyLocked(const std::vector<Ref<Button>>& set) {
  for (const Ref<Button>& b : set)
    if (b && !b->interactable) return true;
  return false;
}

// Child `i`'s image of a knife button: 0 the knife, 1 the locked look.
Image* ButtonImage(const Button& b, size_t i) {
  SceneObject* child = b.Object().Child(i);
  return child ? child->GetComponent<Image>() : nullptr;
}

constexpr float SHAKE = 18, SHAKE_DURATION = 0.4f;  // canvas units, seconds

void Say(const Ref<Text>& t, const std::string& line) {
  if (t) t->text = line;
}

// A line of the translation table in the language in force, its {0} replaced by `value`.
std::string Line(const char* english, const std::string& value = "") {
  std::string s = Translations::InForce(english);
  // The 3 is the length of "{0}". Just the first mark is replaced: value "1000" turns "more than
  // {0} Cash" into "more than 1000 Cash", and an empty value removes the mark.
  if (size_t at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, value);
  return s;
}

void ShowUnlocked(Button& b) {
  b.interactable = true;
  if (Image* locked = ButtonImage(b, 1)) locked->SetEnabled(false);
}
}  // namespace

void Shop::OnEnable() {
  // Run before Start has made the buttons, this finds the sets empty: nothing pops in and the buy
  // button is greyed with no notice.
  ShowCurrentSword();
  PopIn();
  OnScrollCompleted();
}

void Shop::Start() {
  PopulateShop();
  // Knife 0 is owned from the first run. PopulateShop has to come first, since Unlock lights up a
  // button from btns; on later runs the skip keeps the player's chosen knife.
  if (PrefKeys::Unlocked(0).Get() != 1) Unlock(0, false);
  currentBtnSet = &btnSet1;
}

void Shop::ShowCurrentSword() {
  int knife = PrefKeys::CurrentKnife.Get();
  if (currentSword && knife >= 0 && knife < int(swordImages.size())) currentSword->sprite = swordImages[size_t(knife)];
}

void Shop::PopIn() {
  float wait = 0;
  for (const Ref<Button>& b : btns) {
    if (!b) continue;
    Transform& t = b->transform();
    Tweens::KillTweensOf(t);
    t.localScale = {0, 0, 0};
    Tweens::Scale(t, 1.f, duration).SetEase(ease).SetDelay(wait);
    // Three buttons start after 0, gap and 2 * gap; an empty entry adds no wait.
    wait += gap;
  }
}

void Shop::PopulateShop() {
  SceneObject* grid = gridParent.Get();
  if (!grid || grid->ChildCount() < 3 || !btnTemplate) {
    Log::Error("Shop: the grid needs three pages and a button template");
    return;
  }
  for (size_t i = 0; i < swordIcons.size(); ++i) {
    size_t page = i < KNIVES_PER_PAGE ? 0 : i < 2 * KNIVES_PER_PAGE ? 1 : 2;
    SceneObject* copy = Instantiate(btnTemplate, grid->Child(page));
    auto* button = copy->GetComponent<Button>();
    if (!button) {
      Log::Error("Shop: the button template has no button");
      return;
    }
    std::vector<Ref<Button>>* sets[] = {&btnSet1, &btnSet2, &btnSet3};
    sets[page]->push_back(button);
    // Buttons are added in icon order and a failure ends the loop, so an index in btns is the
    // knife's number, which Unlock and StartHighlight rely on.
    btns.push_back(button);
    const int knife = int(i);
    // A locked knife keeps the template's state, so the template itself has to be not
    // interactable, with its locked image on.
    if (PrefKeys::Unlocked(knife).Get() == 1) ShowUnlocked(*button);
    Ref<Shop> self(this);
    button->onClick.AddListener([self, knife] {
      if (self) self->ChangeKnife(knife);
    });
    if (Image* picture = ButtonImage(*button, 0); picture && i < swordImages.size()) picture->sprite = swordImages[i];
    if (Image* locked = ButtonImage(*button, 1)) locked->sprite = swordIcons[i];
  }
  ShowCurrentSword();
  PopIn();
  CheckIfSwordsLeft(btnSet1);
}

void Shop::CheckIfSwordsLeft(const std::vector<Ref<Button>>& set) {
  if (unlockBtn) unlockBtn->interactable = AnyLocked(set);
  // A greyed buy button says why; otherwise an earlier refusal's reason no longer holds.
  Say(noticeTxt, set.empty() || AnyLocked(set) ? "" : Line("Every knife on this page is yours"));
}

void Shop::OnScrollCompleted() {
  const std::vector<Ref<Button>>* sets[] = {&btnSet1, &btnSet2, &btnSet3};
  // With no toggle on, the page and the price stay as they were.
  for (size_t page = 0; page < 3; ++page)
    if (IsOn(paginationToggles[page])) {
      currentBtnSet = sets[page];
      CheckIfSwordsLeft(*sets[page]);
      price = PRICES[page];
      break;
    }
  if (priceTxt) priceTxt->text = std::to_string(price);
}

bool Shop::LockedLeftOnShownPage() const { return currentBtnSet && AnyLocked(*currentBtnSet); }

void Shop::UnlockRandomWeaponWithCash() {
  if (unlocking) return;
  // Strict, as the refusal's wording says: at price 1000, 1000 Cash is refused and 1001 buys. The
  // Cash goes before the draw, which is why the buy button is greyed once a page has no locked
  // knife.
  if (PrefKeys::Cash.Get() > price) {
    if (GameHandler::Instance) GameHandler::Instance->ConsumeCash(price);
    UnlockRandomWeapon();
  } else {
    RefuseCashPurchase();
  }
}

// Too little Cash: the press is answered with the error sound, a shaken price and the reason.
void Shop::RefuseCashPurchase() {
  if (SoundManager::instance) SoundManager::Play(SoundManager::instance->error);
  if (priceTxt) {
    Transform& t = priceTxt->transform();
    Tweens::CompleteTweensOf(t, false);  // a shake still running first returns to its place
    Tweens::PunchPosition(t, {SHAKE, 0, 0}, SHAKE_DURATION, 10, 1);
  }
  Say(noticeTxt, Line("You need more than {0} Cash", std::to_string(price)));
}

void Shop::UnlockRandomWeapon() { Draw(); }

bool Shop::Draw() {
  unlocking = true;
  int index = 0, first = 0;
  bool lockedLeft = false;
  const std::vector<Ref<Button>>* sets[] = {&btnSet1, &btnSet2, &btnSet3};
  for (int page = 0; page < 3; ++page)
    if (IsOn(paginationToggles[size_t(page)])) {
      first = page * KNIVES_PER_PAGE;
      index = Random::Range(first, std::min(first + KNIVES_PER_PAGE, KNIFE_COUNT));
      lockedLeft = AnyLocked(*sets[page]);
      break;
    }

  bool highlighted = false;
  // An owned knife is drawn again by recursion until a locked one comes up. That ends because
  // lockedLeft says one exists; the button flags behind it and the stored Unlocked values must
  // agree.
  if (lockedLeft) {
    if (PrefKeys::Unlocked(index).Get() == 1) {
      highlighted = Draw();
    } else {
      Log::Info("Shop: drew knife " + std::to_string(index));
      StartHighlight(first, index);
      highlighted = true;
    }
  }
  // After a started highlight the flag stays set until the callback that unlocks the knife clears
  // it.
  if (!highlighted) unlocking = false;
  if (SoundManager::instance) SoundManager::Play(SoundManager::instance->click);
  OnScrollCompleted();
  return highlighted;
}

void Shop::StartHighlight(int first, int index) {
  // One counter shared by the callbacks, which finish in button order because their delays grow by
  // HIGHLIGHT_STEP. For first 0 and index 2 they see 0, 1 and 2, and the third unlocks the knife.
  auto k = std::make_shared<int>(first);
  Ref<Shop> self(this);
  for (int j = first; j <= index && j < int(btns.size()); ++j) {
    Button* b = btns[size_t(j)].Get();
    if (!b) continue;
    Tweens::PunchScale(b->transform(), {PUNCH_SCALE, PUNCH_SCALE, PUNCH_SCALE}, PUNCH_DURATION, 10, 1)
        .SetEase(ease)
        .SetDelay(HIGHLIGHT_STEP * float(j - first))
        .OnComplete([self, k, index] {
          if (!self) return;
          if (SoundManager::instance) SoundManager::Play(SoundManager::instance->singletick);
          Log::Info("k: " + std::to_string(*k) + " index: " + std::to_string(index));
          if (*k == index) {
            self->Unlock(index, false);
            self->unlocking = false;
            // The page may have just given its last knife: no more Cash taken for nothing.
            if (self->currentBtnSet) self->CheckIfSwordsLeft(*self->currentBtnSet);
          }
          ++*k;
        });
  }
}

void Shop::Unlock(int index, bool /*stillRemaining*/) {
  if (index >= 0 && index < int(btns.size()) && btns[size_t(index)]) ShowUnlocked(*btns[size_t(index)]);
  ChangeKnife(index);
  if (GameHandler::Instance) GameHandler::Instance->FakeAd();
}

void Shop::ChangeKnife(int knifeIndex) {
  // Also runs when an owned knife's button is pressed; writing 1 again then changes nothing.
  PrefKeys::Unlocked(knifeIndex).Set(1);
  PrefKeys::CurrentKnife.Set(knifeIndex);
  if (knifeIndex < 0 || knifeIndex >= int(swordImages.size())) return;
  const Sprite& sprite = swordImages[size_t(knifeIndex)];
  if (currentSword) currentSword->sprite = sprite;
  for (const Ref<SpriteRenderer>& r : knives)
    if (r) r->sprite = sprite;
  if (GameHandler::Instance) GameHandler::Instance->ChangeAllKnivesSprites(sprite);
}
