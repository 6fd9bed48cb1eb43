/*
 * Runs a card game in timed steps: OnEnable sets the prizes and hides the faces, then Animate,
 * MoveToMiddle and Shuffle each schedule the next step with Invoke. Only Shuffle unlocks the
 * buttons, after which each ButtonPress turns a card, requests its video and moves the slider on,
 * until a full slider schedules Finish. A card keeps its index in elements and btns throughout;
 * shuffling changes only the place its holder moves to.
 */
#include "game/rewards/LevelCompletePopup.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameHandler.h"
#include "game/core/SoundManager.h"
#include "game/rewards/iPhoneRewardPopup.h"
#include "game/ui/Navigation.h"

namespace {
// The position here is the card's index: card 2 requests id 4, which Vantor::Reward pays with
// fragments.
constexpr int CARD_REWARD_IDS[] = {2, 3, 4, 5};  // PayPal, Cash, fragments, three chances
constexpr float TURN_SECONDS = 0.2f;             // a picked card's face turns towards the player
}  // namespace

// The holder is the button's parent and is what the tweens move, so the button travels with it.
// Null when the card has no button or the button no parent.
SceneObject* LevelCompletePopup::Holder(size_t card) const {
  Button* b = card < btns.size() ? btns[card].Get() : nullptr;
  return b ? b->Object().Parent() : nullptr;
}

void LevelCompletePopup::Bind() {
  // Both OnEnable and Start come here. A second pass would add each click listener again, so one
  // press would count twice, and would append places to alpha that are no longer the home ones.
  if (bound_) return;
  bound_ = true;
  for (size_t k = 0; k < btns.size(); ++k) {
    Button* b = btns[k].Get();
    if (!b) continue;
    b->Object().SetActive(true);
    // Each listener keeps its own copy of the index, so a button still names its prize after the
    // shuffle.
    const int index = int(k);
    b->onClick.AddListener([this, index] { ButtonPress(index); });
    b->interactable = false;
    SceneObject* holder = b->Object().Parent();
    alpha.push_back(holder ? RectTransform::Of(*holder)->anchoredPosition : Vec2{});
  }
}

void LevelCompletePopup::Start() { Bind(); }

void LevelCompletePopup::ShowBar() {
  if (!slider || !sliderText) return;
  sliderText->text = iPhoneRewardPopup::Number(slider->value()) + "/" + iPhoneRewardPopup::Number(slider->maxValue());
}

void LevelCompletePopup::OnEnable() {
  // The first showing comes before the first run: the home places must be taken before anything moves.
  Bind();
  if (noThanks) noThanks->SetActive(false);
  if (slider) slider->SetValue(0);
  ShowBar();
  // Drawn once a showing and kept, because Vantor::Reward later pays this same number for reward
  // 4.
  fragmentsToGive = Random::Range(1, 10);
  if (GameHandler* gh = GameHandler::Instance) {
    paypalToGive = gh->OfferPrize(2);
    cashToGive = gh->OfferPrize(3);
  }
  knivesToGive = 3;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i < btns.size() && btns[i]) {
      btns[i]->Object().SetActive(true);
      // Locked while the faces are visible; otherwise a prize could be picked before the shuffle.
      btns[i]->interactable = false;
      if (auto* back = btns[i]->GetComponent<Image>()) back->SetEnabled(false);  // face up until the shuffle
    }
    SceneObject* element = elements[i].Get();
    if (!element) continue;
    if (auto* face = element->GetComponent<Image>()) face->SetEnabled(true);
    element->transform.localScale = {0, 0, 0};
    SceneObject* holder = Holder(i);
    // The amount text is the first child of the holder's first child; a card built differently is
    // skipped.
    SceneObject* first = holder ? holder->Child(0) : nullptr;
    Text* amount = first && first->Child(0) ? first->Child(0)->GetComponent<Text>() : nullptr;
    if (!amount) continue;
    switch (i) {
      case 0: amount->text = "x" + PayPalText(paypalToGive); break;
      case 1: amount->text = "x" + std::to_string(cashToGive); break;
      case 2: amount->text = "x" + std::to_string(fragmentsToGive); break;
      case 3: amount->text = "x" + std::to_string(knivesToGive); break;
      default: break;
    }
  }
  Invoke(&LevelCompletePopup::Animate, delay);
}

void LevelCompletePopup::Animate() {
  for (size_t i = 0; i < elements.size(); ++i) {
    SceneObject* element = elements[i].Get();
    if (!element) continue;
    // Card i starts i gaps late: with the default gap of 0.2, the cards start at 0, 0.2, 0.4 and
    // 0.6 seconds.
    Tweens::Scale(element->transform, 1.f, duration)
        .SetEase(ease)
        .SetDelay(float(i) * gap)
        .OnComplete([] {
          if (SoundManager* sm = SoundManager::instance) sm->playSound(sm->singletick);
        });
  }
  // Counted from the same moment as the tweens. With four cards and the default values the
  // gathering starts at 0.8 seconds, while the last card grows until 0.95; one tween changes scale
  // and the other position, so they can overlap.
  Invoke(&LevelCompletePopup::MoveToMiddle, float(elements.size()) * gap);
}

void LevelCompletePopup::MoveToMiddle() {
  for (size_t i = 0; i < elements.size(); ++i)
    if (SceneObject* holder = Holder(i)) Tweens::AnchorPos(*RectTransform::Of(*holder), {0, 0}, GATHER_SECONDS);
  // The wait equals the length of the move, so the cards spread only once they have met.
  Invoke(&LevelCompletePopup::Shuffle, GATHER_SECONDS);
}

void LevelCompletePopup::Shuffle() {
  // Each place is swapped with one from its own position onwards, so alpha stays the same set of
  // home places in a new order and can be shuffled again at the next showing.
  for (size_t i = 0; i < alpha.size(); ++i) {
    size_t j = size_t(Random::Range(int(i), int(alpha.size())));
    std::swap(alpha[i], alpha[j]);
  }
  for (size_t i = 0; i < elements.size() && i < alpha.size(); ++i)
    if (SceneObject* holder = Holder(i)) Tweens::AnchorPos(*RectTransform::Of(*holder), alpha[i], GATHER_SECONDS);
  for (const Ref<Button>& b : btns) {
    if (!b) continue;
    b->interactable = true;
    if (auto* back = b->GetComponent<Image>()) back->SetEnabled(true);  // face down while they spread
  }
  if (noThanks) noThanks->SetActive(true);
}

void LevelCompletePopup::ButtonPress(int elementIndex) {
  Button* b = elementIndex >= 0 && size_t(elementIndex) < btns.size() ? btns[size_t(elementIndex)].Get() : nullptr;
  if (b) {
    if (auto* back = b->GetComponent<Image>()) back->SetEnabled(false);
    b->interactable = false;  // a turned card is not picked twice
    if (size_t(elementIndex) < elements.size())
      if (SceneObject* element = elements[size_t(elementIndex)].Get()) {
        // Growing from zero width to full width looks like a card turning; the back was hidden
        // just before, so the face is what appears.
        element->transform.localScale = {0, 1, 1};
        Tweens::Scale(element->transform, 1.f, TURN_SECONDS).SetEase(Ease::OutQuad);
      }
  }
  GameHandler* gh = GameHandler::Instance;
  if (gh && elementIndex >= 0 && elementIndex < 4) gh->PlayVideoAd(CARD_REWARD_IDS[elementIndex]);
  if (slider) {
    // The slider counts picks, not videos watched: it moves on at once, whatever becomes of the
    // request.
    slider->SetValue(slider->value() + 1);
    ShowBar();
    if (slider->value() >= slider->maxValue()) {
      // The last card turns face up before the popup gives way to the phone prize.
      for (const Ref<Button>& other : btns)
        if (other) other->interactable = false;
      if (noThanks) noThanks->SetActive(false);
      // Waits 0.2 seconds for the turn plus 0.6 to look at the card, 0.8 in all.
      Invoke(&LevelCompletePopup::Finish, TURN_SECONDS + LAST_CARD_SHOWN);
    }
  }
}

void LevelCompletePopup::Finish() {
  if (Navigation* nav = Navigation::Instance) {
    nav->CloseLevelPrizePopup();
    nav->OpeniPhoneRewardedPopup();
  }
}

std::string LevelCompletePopup::PayPalText(int amount) {
  if (GameHandler* gh = GameHandler::Instance) return gh->PayPalDisplay(amount);
  return "$" + std::to_string(amount);
}
