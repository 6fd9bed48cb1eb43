// The economy around a stage, kept to what play needs until the prize popups and the cash-out
// pages exist: amounts on offer, note hits, paid rewards and the balance texts.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/data/LevelSheet.h"
#include "game/localisation/Translations.h"
#include "game/ui/Navigation.h"

int GameHandler::CalculateCurrentReward(RewardType rewardType) {
  int cash = PrefKeys::Cash.Get();
  if (auto* sheet = GoogleSheetsDataLoad::instance) {
    for (size_t i = 0; i < sheet->currentCashLimit.size(); ++i) {
      auto limit = LevelSheet::ParseInt(sheet->currentCashLimit[i]);
      if (!limit || *limit <= cash) continue;
      const auto& ranges = rewardType == RewardType::Cash ? sheet->cashReward : sheet->ppCardReward;
      if (i < ranges.size())
        if (auto r = LevelSheet::ParseIntPair(ranges[i])) return Random::Range(r->first, r->second);
      break;
    }
  }
  return rewardType == RewardType::Cash ? Random::Range(3200, 4200) : Random::Range(40, 60);
}

void GameHandler::FloatingNote(const Sprite& sprite, Transform* pos, int amount) {
  if (!moneyEffectObj || !pos) return;
  SceneObject* copy = Instantiate(moneyEffectObj, effectParent.Get());
  if (auto* img = copy->GetComponent<Image>()) img->sprite = sprite;
  // The note is a UI element: place it over the world point it came from.
  Camera* cam = Camera::Main();
  if (auto* rt = copy->GetComponent<RectTransform>(); rt && cam)
    rt->SetAnchoredPosition(UiCanvas::ScreenToCanvas(cam->WorldToScreenPoint(pos->Position())));
  else
    copy->transform.SetPosition(pos->Position());
  if (SceneObject* label = copy->Child(0))
    if (auto* t = label->GetComponent<Text>()) t->text = "+" + std::to_string(amount);
  Tweens::LocalMoveY(copy->transform, moneyEarnAnimationDistance, moneyEarnAnimationDuration).SetRelative(true);
  if (auto* img = copy->GetComponent<Image>()) {
    Ref<SceneObject> ref(copy);
    Tweens::Fade(*img, 0.f, 0.2f)
        .SetDelay(moneyEarnAnimationDuration)
        .OnComplete([ref] {
          if (ref) Destroy(ref.Get());
        });
  }
}

void GameHandler::EarnPayPalCurrency(int amount, bool isHit, Transform* pos) {
  if (amount == 0) amount = CalculateCurrentReward(RewardType::Paypal);
  if (isHit) {
    FloatingNote(paypalNoteSp, pos, amount);
    if (ppBreak && pos) Instantiate(ppBreak, effectParent.Get())->transform.SetPosition(pos->Position());
    currentLevelReward += amount;
  } else {
    PrefKeys::PayPalScore.Add(amount);
    if (paypalBtn) paypalBtn->SetActive(false);
    FakeAd();
    RefreshTxts();
  }
  if (PrefKeys::PayPalScore.Get() > 500 && PrefKeys::Rated.Get() == 0) {
    if (Navigation::Instance) Navigation::Instance->OpenRatePopup();
    PrefKeys::Rated.Set(1);
  }
}

void GameHandler::EarnCashCurrency(int amount, bool isHit, Transform* pos) {
  if (amount == 0) amount = CalculateCurrentReward(RewardType::Cash);
  if (isHit) {
    FloatingNote(cashNoteSp, pos, amount);
    if (cashBreak && pos) Instantiate(cashBreak, effectParent.Get())->transform.SetPosition(pos->Position());
    currentCashReward += amount;
  } else {
    PrefKeys::Cash.Add(amount);
    if (cashPrizeBtn) cashPrizeBtn->SetActive(false);
    FakeAd();
    RefreshTxts();
  }
}

void GameHandler::ConsumeCash(int amount) {
  PrefKeys::Cash.Add(-amount);
  if (cashTxt) cashTxt->text = std::to_string(PrefKeys::Cash.Get());
  if (PrefKeys::Cash.Get() < 0) PrefKeys::Cash.Set(0);
}

void GameHandler::ConsumePayPal(int amount) {
  int left = PrefKeys::PayPalScore.Get() - amount;
  PrefKeys::PayPalScore.Set(left < 0 ? 0 : left);
  if (scoreTxt)
    scoreTxt->text = currencySymbol + std::to_string(PrefKeys::PayPalScore.Get() * Translations::Multiplier());
}

void GameHandler::GiveFragments(int fragments) {
  PrefKeys::Fragments.Add(fragments);
  FakeAd();
}

void GameHandler::Give3Knives() {
  PrefKeys::Chances.Add(3);
  if (remainingChances) remainingChances->text = std::to_string(PrefKeys::Chances.Get());
  FakeAd();
  if (SoundManager* sm = SoundManager::instance) sm->playSound(sm->win);
}

void GameHandler::FakeAd() { PrefKeys::AdsWatched.Add(1); }

void GameHandler::PlayVideoAd(int id) {
  videoRewardId = id;
  PayReward(id);  // no video to show yet: every requested reward is paid at once
}

void GameHandler::PayReward(int id) {
  switch (id) {
    case 1: EarnPayPalCurrency(currentStageReward, false, nullptr); break;
    case 2: EarnPayPalCurrency(currentLevelReward, false, nullptr); break;
    case 3: EarnCashCurrency(currentCashReward, false, nullptr); break;
    case 4: GiveFragments(10); break;
    case 5: Give3Knives(); break;
    default: Log::Info("Reward " + std::to_string(id) + " is not available yet"); break;
  }
}

void GameHandler::RefreshTxts() {
  initialCashVal = currentCash;
  iniPPVal = currentScore;
  Tweens::To<int>(Life(), &currentCash, [this] { return currentCash; }, [this](int v) { currentCash = v; },
                  PrefKeys::Cash.Get(), 1.5f)
      .OnUpdate([this] { UpdateUI(); });
  Tweens::To<int>(Life(), &currentScore, [this] { return currentScore; }, [this](int v) { currentScore = v; },
                  PrefKeys::PayPalScore.Get(), 1.5f)
      .OnUpdate([this] { UpdateUI(); });
}

void GameHandler::UpdateUI() {
  if (cashTxt) cashTxt->text = std::to_string(currentCash);
  if (scoreTxt) scoreTxt->text = currencySymbol + std::to_string(currentScore);
}
