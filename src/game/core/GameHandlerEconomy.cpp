// The economy around a stage: amounts on offer, note hits, collected prizes, spending, the amount
// labels and the balance counts, and the credited-video count.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTweens.h"
#include "game/cashout/WithdrawalPage_2.h"
#include "game/core/Duration.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/data/LevelSheet.h"
#include "game/localisation/Translations.h"
#include "game/rewards/CollectEffect.h"
#include "game/rewards/Vantor.h"
#include "game/ui/Navigation.h"

namespace {
// FakeAd goes through card indexes 0 to 5 for both kinds of countdown.
constexpr int CARD_COUNT = 6;
constexpr int64_t FAKE_AD_CUT_SECONDS = 30 * Duration::MINUTE;
constexpr int RATING_BALANCE = 500;  // the first collect above it asks for a rating

// Thirty minutes off one stored countdown; a damaged one is read as full, as the pages read it.
void ShortenCountdown(const PrefKey<std::string>& key) {
  std::string stored = key.Get();
  Log::Info(stored);
  // The result may go below zero: "00:10:00" is stored as "-00:20:00", which Parse reads back.
  // Damaged text is replaced here by 23:29:59, that is, FULL less thirty minutes.
  key.Set(Duration::Format(Duration::ReadStored(stored, key.Name()) - FAKE_AD_CUT_SECONDS));
}
}  // namespace

// Rolls a new amount on each call, so callers keep the result if they need the same figure again.
// Without a sheet, a threshold above the balance or a readable range, it uses the fixed ranges at
// the end.
int GameHandler::CalculateCurrentReward(RewardType rewardType) {
  int cash = PrefKeys::Cash.Get();
  if (auto* sheet = GoogleSheetsDataLoad::instance) {
    for (size_t i = 0; i < sheet->currentCashLimit.size(); ++i) {
      auto limit = LevelSheet::ParseInt(sheet->currentCashLimit[i]);
      // A balance equal to a threshold has passed it: with limits 1000 and 5000, a Cash balance of
      // 1000 uses the second range. Unreadable limits are skipped.
      if (!limit || *limit <= cash) continue;
      // The first threshold above the Cash balance picks the range, for PayPal amounts as well.
      const auto& ranges = rewardType == RewardType::Cash ? sheet->cashReward : sheet->ppCardReward;
      if (i < ranges.size())
        if (auto r = LevelSheet::ParseIntPair(ranges[i])) return Random::Range(r->first, r->second);
      // Higher thresholds are not tried when the chosen range is missing or unreadable; the fixed
      // range applies instead.
      break;
    }
  }
  return rewardType == RewardType::Cash ? Random::Range(3200, 4200) : Random::Range(40, 60);
}

std::string GameHandler::PayPalDisplay(int amount) const {
  // 64 bits: a large balance times the country's multiplier must not wrap to a negative amount.
  return currencySymbol + std::to_string(int64_t(amount) * int64_t(Translations::Multiplier()));
}

// Called after balances or countdowns change, so that the cards are drawn from the new stored
// values.
void GameHandler::RefreshAllCards() {
  for (const Ref<WithdrawalPage_2>& page : withdrawalPage_s)
    if (page) page->RefreshCards();
}

void GameHandler::FloatingNote(const Sprite& sprite, Transform* pos, const std::string& label) {
  if (!moneyEffectObj || !pos) return;
  SceneObject* copy = Instantiate(moneyEffectObj, effectParent.Get());
  if (auto* img = copy->GetComponent<Image>()) img->sprite = sprite;
  // The note is a UI element: place it over the world point it came from.
  Camera* cam = Camera::Main();
  if (auto* rt = copy->GetComponent<RectTransform>(); rt && cam)
    rt->SetAnchoredPosition(UiCanvas::ScreenToCanvas(cam->WorldToScreenPoint(pos->Position())));
  else
    copy->transform.SetPosition(pos->Position());
  if (SceneObject* text = copy->Child(0))
    if (auto* t = text->GetComponent<Text>()) t->text = label;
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

void GameHandler::Burst(const Prefab& burst, Transform* pos) {
  if (!burst || !pos) return;
  SceneObject* copy = Instantiate(burst, effectParent.Get());
  copy->transform.SetPosition(pos->Position());
  copy->transform.localRotation = 0;
}

void GameHandler::PlayCollectEffect(const Sprite& sprite, const Ref<SceneObject>& destination) {
  if (!collectEffectObj) return;
  SceneObject* copy = Instantiate(collectEffectObj, effectParent.Get());
  copy->SetActive(true);
  // Without a destination the effect heads for the origin.
  Vec3 to = destination ? destination->transform.Position() : Vec3{};
  if (auto* effect = copy->GetComponent<CollectEffect>()) effect->PlayAnimation(sprite, to);
}

void GameHandler::EarnPayPalCurrency(int amount, bool isHit, Transform* pos) {
  if (amount == 0) amount = CalculateCurrentReward(RewardType::Paypal);
  if (isHit) {
    FloatingNote(paypalNoteSp, pos, "+" + PayPalDisplay(amount));
    Burst(ppBreak, pos);
    currentLevelReward += amount;
  } else {
    PlayCollectEffect(paypalNoteSp, pyplPos);
    PrefKeys::PayPalScore.Add(amount);
    PlayAddAnimation(addPpTxt, amount);
    if (addPpTxt) addPpTxt->text = "+" + PayPalDisplay(amount);  // beside the balance, in its currency
    if (paypalBtn) paypalBtn->SetActive(false);
    FakeAd();
  }
  RefreshAllCards();
  if (PrefKeys::PayPalScore.Get() > RATING_BALANCE && PrefKeys::Rated.Get() == 0) {
    if (Navigation::Instance) Navigation::Instance->OpenRatePopup();
    PrefKeys::Rated.Set(1);
  }
}

void GameHandler::EarnCashCurrency(int amount, bool isHit, Transform* pos) {
  if (amount == 0) amount = CalculateCurrentReward(RewardType::Cash);
  if (isHit) {
    FloatingNote(cashNoteSp, pos, "+" + std::to_string(amount));
    Burst(cashBreak, pos);
    currentCashReward += amount;
  } else {
    PlayCollectEffect(cashNoteSp, cashPos);
    PrefKeys::Cash.Add(amount);
    PlayAddAnimation(addCashTxt, amount);
    if (cashPrizeBtn) cashPrizeBtn->SetActive(false);
    FakeAd();
  }
  RefreshAllCards();
}

void GameHandler::ConsumeCash(int amount) {
  PrefKeys::Cash.Add(-amount);
  if (cashTxt) cashTxt->text = std::to_string(PrefKeys::Cash.Get());
  if (PrefKeys::Cash.Get() < 0) PrefKeys::Cash.Set(0);
  RefreshAllCards();
}

void GameHandler::ConsumePayPal(int amount) {
  int left = PrefKeys::PayPalScore.Get() - amount;
  // Spending more than is there leaves zero: 30 less 50 stores 0. The new balance is stored before
  // the refresh so that the pages draw from it.
  PrefKeys::PayPalScore.Set(left < 0 ? 0 : left);
  RefreshAllCards();
  if (scoreTxt) scoreTxt->text = PayPalDisplay(PrefKeys::PayPalScore.Get());
}

// Only the stored count changes before the effect plays; the FakeAd call then credits a video and
// redraws the cards.
void GameHandler::GiveFragments(int fragments) {
  PrefKeys::Fragments.Add(fragments);
  PlayCollectEffect(fragmentSp, iPhonePos);
  FakeAd();
}

void GameHandler::Give3Knives() {
  // Adds to the continue chances that Continue spends, not to the knives of the stage.
  PrefKeys::Chances.Add(3);
  if (remainingChances) remainingChances->text = std::to_string(PrefKeys::Chances.Get());
  FakeAd();
  if (SoundManager* sm = SoundManager::instance) sm->playSound(sm->win);
}

// Plays nothing itself: it counts one video and takes thirty minutes off the countdown of each
// card whose status is not 0. Statuses under 3 go with Time1 and those under 5 with Time2.
void GameHandler::FakeAd() {
  PrefKeys::AdsWatched.Add(1);
  for (int j = 0; j < CARD_COUNT; ++j) {
    if (PrefKeys::StatusAds(3, j).Get() != 0) ShortenCountdown(PrefKeys::Time1(j));
    if (PrefKeys::StatusAds(5, j).Get() != 0) ShortenCountdown(PrefKeys::Time2(j));
  }
  // Comes after the loop so that the cards show the shortened countdowns.
  RefreshAllCards();
}

int GameHandler::PrizeNow(int id) const {
  return id == 1 ? currentStageReward : id == 2 ? currentLevelReward : id == 3 ? currentCashReward : 0;
}

int GameHandler::OfferPrize(int id) {
  if (id < 1 || id > 3) return 0;
  offered_[size_t(id)] = PrizeNow(id);
  return *offered_[size_t(id)];
}

void GameHandler::PlayVideoAd(int id) {
  videoRewardId = id;
  // A stage may be drawn anew before a video's reward arrives: the request pays what was shown.
  if (id >= 1 && id <= 3) {
    videoPrize = offered_[size_t(id)].value_or(PrizeNow(id));
    offered_[size_t(id)].reset();
  }
  if (Vantor* v = Vantor::Instance)
    v->ShowRewardedAd();
  else
    Log::Error("No Vantor in the scene: the video for reward " + std::to_string(id) + " cannot be requested");
}

void GameHandler::PlayAddAnimation(const Ref<Text>& txt, int amount) {
  if (!txt) return;
  Text* label = txt.Get();
  label->color = Color{1, 1, 1, 0};
  label->text = "+" + std::to_string(amount);
  auto* rt = label->GetComponent<RectTransform>();
  // The resting height is kept because the move below is relative; without the reset the label
  // would climb 10 units further with each earning.
  const float restY = rt ? rt->anchoredPosition.y : label->transform().localPosition.y;
  // Shown 1.5 s after the earning, for one second; the balances count up as it appears.
  Tweens::Fade(*label, 1.f, 1.f)
      .SetLoops(1, LoopType::Yoyo)
      .SetDelay(1.5f)
      .OnStart([this] { RefreshTxts(); })
      .OnComplete([txt] {
        if (txt) txt->color = Color{1, 1, 1, 0};
      });
  if (!rt) return;
  Ref<RectTransform> rect(rt);
  // The move ends a second after the fade does, so the label is already invisible when it jumps
  // back to its resting height.
  Tweens::AnchorPosY(*rt, 10.f, 2.f).SetRelative(true).SetDelay(1.5f).OnComplete([rect, restY] {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition.x, restY});
  });
}

void GameHandler::RefreshTxts() {
  // Keeps the figures from which this count starts, before the tweens overwrite currentCash and
  // currentScore.
  initialCashVal = currentCash;
  iniPPVal = currentScore;
  // Counts the shown figure towards the stored one, which is read now: from 200 to a stored 1200
  // in 1.5 s. Each step redraws both labels through UpdateUI.
  Tweens::To<int>(Life(), &currentCash, [this] { return currentCash; }, [this](int v) { currentCash = v; },
                  PrefKeys::Cash.Get(), 1.5f)
      .OnUpdate([this] { UpdateUI(); });
  Tweens::To<int>(Life(), &currentScore, [this] { return currentScore; }, [this](int v) { currentScore = v; },
                  PrefKeys::PayPalScore.Get(), 1.5f)
      .OnUpdate([this] { UpdateUI(); });
}

void GameHandler::UpdateUI() {
  if (cashTxt) cashTxt->text = std::to_string(currentCash);
  // Counted in stored units, shown as every other display shows the balance.
  if (scoreTxt) scoreTxt->text = PayPalDisplay(currentScore);
}

// Polls for notes still in play. A destroyed or inactive note counts as gone, and so does an empty
// list; the next step is then chosen as in StageComplete.
void GameHandler::CheckCardsLeft() {
  bool notesLeft = false;
  for (const Ref<SceneObject>& note : currentNotes)
    if (note && note->ActiveInHierarchy()) notesLeft = true;
  if (!notesLeft) {
    // Read before GainStage, which moves the stored stage on.
    int stage = PrefKeys::CurrentStage.Get();
    Navigation* nav = Navigation::Instance;
    if (GoogleSheetsDataLoad::vantorSDKOpen) {
      if (nav) stage == STAGES_PER_LEVEL ? nav->OpenLevelPrizePopup() : nav->OpenPayalPrizePopup();
    } else {
      if (stage == STAGES_PER_LEVEL && nav) nav->OpenCashPrizePopup();
      GainStage(false);
    }
  }
  Invoke(&GameHandler::CheckCardsLeft, 1.5f);
}
