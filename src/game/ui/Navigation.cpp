/*
 * Opens and closes the game screen's popups, most of them through one pair of helpers that scale
 * the popup and play a click. Before a prize or continue popup opens, its amount and video slot
 * are filled from GameHandler and the stored balances; on close, the player's answer goes back to
 * GameHandler as a video request, a stage step or both. Two flags link separate calls:
 * blockGainStage, kept in GameHandler, and levelMovedOn_, which passes from the level prize
 * popup's close to the iPhone reward's close.
 */
#include "game/ui/Navigation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/io/OpenUrl.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/ui/PopupSlots.h"

namespace {
constexpr float CLOSED_SCALE = 0.75f;
constexpr float SLIDE_FROM = 900;     // canvas units below its place
constexpr float SLIDE_SECONDS = 0.4f;  // a little longer than the scale, so it settles as it lands
// The comparison is strict: a balance of 499 hides the button, 500 shows it.
constexpr int VIDEO_BUTTON_FROM = 499;  // a prize popup offers its video above this PayPal balance

void Click() {
  if (SoundManager::instance) SoundManager::Play(SoundManager::instance->click);
}

// The object in a popup's slot; a missing one is a fault of the scene, reported once per call.
SceneObject* InSlot(SceneObject* popup, PopupSlot slot) {
  // With VIDEO {3, 0} this is the popup's child 3, then that one's child 0. Null comes back after
  // the error; SetText and SetActive accept it, so the popup still opens without that piece.
  SceneObject* holder = popup ? popup->Child(slot.holder) : nullptr;
  SceneObject* item = holder ? holder->Child(slot.item) : nullptr;
  if (!item) Log::Error(std::string("popup ") + (popup ? popup->name : "(none)") + " lacks child " +
                        std::to_string(slot.holder) + "/" + std::to_string(slot.item));
  return item;
}

void SetText(SceneObject* o, const std::string& text) {
  if (!o) return;
  if (Text* t = o->GetComponent<Text>()) t->text = text;
}

void SetActive(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

int CurrentPayPal() { return PrefKeys::PayPalScore.Get(); }
}  // namespace

namespace {
void AnimatedOpen(SceneObject* popup, Ease ease, float duration) {
  if (!popup) return;
  Tweens::KillTweensOf(popup->transform);  // a close still running would hide it again at its end
  // The tween below runs from the present scale, so its start is set here; a finished close leaves
  // the popup at 0.75, a cancelled one somewhere in between.
  popup->transform.localScale = {CLOSED_SCALE, CLOSED_SCALE, CLOSED_SCALE};
  popup->SetActive(true);
  Tweens::Scale(popup->transform, 1.f, duration).SetEase(ease);
  Click();
}

void AnimatedClose(SceneObject* popup, Ease ease, float duration) {
  if (!popup) return;
  // The popup stays active until the tween ends, so activeSelf still reads true while it closes.
  // The callback tests its Ref because the popup may be gone by then.
  Ref<SceneObject> self(popup);
  Tweens::KillTweensOf(popup->transform);  // an open still running would pull it back up
  Tweens::Scale(popup->transform, CLOSED_SCALE, duration).SetEase(ease).OnComplete([self] {
    if (self) self->SetActive(false);
  });
  Click();
}
}  // namespace

void Navigation::Start() {
  ppVideoBtn = InSlot(paypalPrizePopup.Get(), PopupSlots::VIDEO);
  cashprizeVideoBtn = InSlot(cashPrizepopup.Get(), PopupSlots::VIDEO);
}

void Navigation::OpenWithDraw() {
  SetActive(withDrawPopup.Get(), true);
  Click();
}
void Navigation::HideWithDraw() {
  SetActive(withDrawPopup.Get(), false);
  Click();
}
void Navigation::OpenCrazy() { SetActive(crazyCashPopup.Get(), true); }
void Navigation::HideCrazy() {
  SetActive(crazyCashPopup.Get(), false);
  Click();
}
void Navigation::OpenBind() {
  SetActive(bindPopup.Get(), true);
  Click();
}
void Navigation::HideBind() {
  SetActive(bindPopup.Get(), false);
  Click();
}

void Navigation::OpenPayalPrizePopup() {
  SceneObject* popup = paypalPrizePopup.Get();
  // Already showing, or still closing: the call is dropped, so OfferPrize is not asked again for
  // an amount the player is already looking at.
  if (!popup || popup->activeSelf()) return;
  SetActive(InSlot(popup, PopupSlots::VIDEO), CurrentPayPal() > VIDEO_BUTTON_FROM);
  popup->transform.localScale = {CLOSED_SCALE, CLOSED_SCALE, CLOSED_SCALE};
  // ClosePaypalPopup picks 2 or 1 by the same test for PlayVideoAd, so blockGainStage has to keep
  // its value while the popup is open.
  if (GameHandler* gh = GameHandler::Instance)
    SetText(InSlot(popup, PopupSlots::AMOUNT), "+" + gh->PayPalDisplay(gh->OfferPrize(gh->blockGainStage ? 2 : 1)));
  AnimatedOpen(popup, popupsOpenEase, popupsAnimationDuration);
}

void Navigation::ClosePaypalPopup(bool NoThanks) {
  if (GameHandler* gh = GameHandler::Instance) {
    if (NoThanks) {
      gh->GainStage(true);
    } else {
      // The video is requested before the stage step; with blockGainStage set, the step is left
      // out and the video request stands alone.
      gh->PlayVideoAd(gh->blockGainStage ? 2 : 1);
      if (!gh->blockGainStage) gh->GainStage(false);
    }
    gh->blockGainStage = false;
  }
  AnimatedClose(paypalPrizePopup.Get(), popupsCloseEase, popupsAnimationDuration);
}

void Navigation::OpenCashPrizePopup() {
  SceneObject* popup = cashPrizepopup.Get();
  if (!popup) return;
  SetActive(InSlot(popup, PopupSlots::VIDEO), CurrentPayPal() > VIDEO_BUTTON_FROM);  // PayPal decides, as for PayPal
  popup->transform.localScale = {CLOSED_SCALE, CLOSED_SCALE, CLOSED_SCALE};
  if (GameHandler* gh = GameHandler::Instance)
    SetText(InSlot(popup, PopupSlots::AMOUNT), "+" + std::to_string(gh->OfferPrize(3)));
  AnimatedOpen(popup, popupsOpenEase, popupsAnimationDuration);
}

// Neither answer moves the stage on here, unlike the PayPal popup's close; blockGainStage is
// cleared either way.
void Navigation::CloseCashPrizePopup(bool NoThanks) {
  GameHandler* gh = GameHandler::Instance;
  if (gh && !NoThanks) gh->PlayVideoAd(3);
  if (gh) gh->blockGainStage = false;
  AnimatedClose(cashPrizepopup.Get(), popupsCloseEase, popupsAnimationDuration);
}

// Closes the popup that OpenChancesPopup and OpenKnivesPopup share; CloseKnivesPopup closes it
// with no video request.
void Navigation::CloseChancesPopup(bool NoThanks) {
  if (GameHandler* gh = GameHandler::Instance; gh && !NoThanks) gh->PlayVideoAd(5);
  AnimatedClose(knivesPopup.Get(), popupsCloseEase, popupsAnimationDuration);
}

void Navigation::OpenLevelPrizePopup() {
  SceneObject* popup = levelPopup.Get();
  if (!popup || popup->activeSelf()) return;
  levelMovedOn_ = false;
  AnimatedOpen(popup, popupsOpenEase, popupsAnimationDuration);
}

void Navigation::CloseLevelPrizePopup() {
  if (GameHandler* gh = GameHandler::Instance) gh->GainStage(true);
  // Read by CloseiPhoneRewardedPopup: after this close it gives its fragments without a second
  // GainStage and resets the flag, so a later reward close with no level prize close before it
  // does step the stage.
  levelMovedOn_ = true;
  AnimatedClose(levelPopup.Get(), popupsCloseEase, popupsAnimationDuration);
}

void Navigation::CloseiPhoneRewardedPopup() {
  if (GameHandler* gh = GameHandler::Instance) {
    gh->GiveFragments(10);
    // Reached from the card game, whose close already started the next level: a second step would
    // skip that level's first stage.
    if (!levelMovedOn_) gh->GainStage(true);
  }
  levelMovedOn_ = false;
  AnimatedClose(iPhoneRewardedPopup.Get(), popupsCloseEase, popupsAnimationDuration);
}

void Navigation::OpenContinuePopup() {
  SceneObject* popup = continuePopup.Get();
  if (!popup) return;
  // With 0 chances the note in the video slot shows and the amount reads "x0"; with 2 the note is
  // hidden and the amount reads "x2".
  SetActive(InSlot(popup, PopupSlots::VIDEO), PrefKeys::Chances.Get() < 1);
  SetText(InSlot(popup, PopupSlots::AMOUNT), "x" + std::to_string(PrefKeys::Chances.Get()));
  AnimatedOpen(popup, popupsOpenEase, popupsAnimationDuration);
}

void Navigation::OpenRatePopup() {
  if (!GoogleSheetsDataLoad::vantorSDKOpen) return;
  AnimatedOpen(ratePopup.Get(), popupsOpenEase, popupsAnimationDuration);
}

void Navigation::OpenUrl(const std::string& url) {
  // The prize is given on the press, before the game is left for the page; no result from the page
  // is awaited.
  if (GameHandler* gh = GameHandler::Instance) gh->EarnPayPalCurrency(GameHandler::RATING_PRIZE, false, nullptr);
  CloseRatePopup();
  ::OpenUrl::Open(url);  // the platform's browser or store; the address is never run as a command
}

void Navigation::SlideIn(const Ref<SceneObject>& popup) {
  if (!popup || !popup->activeSelf()) return;
  // Its pieces move, not the popup itself, so a backdrop it carries stays where it is.
  for (size_t i = 0; i < popup->ChildCount(); ++i) {
    RectTransform* rt = RectTransform::Of(*popup->Child(i));
    Tweens::CompleteTweensOf(rt);  // a slide still running ends at the place it came to
    // Read after the completion above: taken in mid-slide, a lower y would become the new resting
    // place. A piece resting at 100 starts at -800 and returns to 100.
    const float restY = rt->anchoredPosition.y;
    rt->SetAnchoredPosition({rt->anchoredPosition.x, restY - SLIDE_FROM});
    Tweens::AnchorPosY(*rt, restY, SLIDE_SECONDS).SetEase(Ease::OutBack);
  }
}

void Navigation::CloseContinuePopup() { AnimatedClose(continuePopup.Get(), popupsCloseEase, popupsAnimationDuration); }
// Leaves levelMovedOn_ as it is, so the close can still tell whether the level prize popup has
// already stepped the stage.
void Navigation::OpeniPhoneRewardedPopup() { AnimatedOpen(iPhoneRewardedPopup.Get(), popupsOpenEase, popupsAnimationDuration); }
void Navigation::OpeniPhonePopup() { AnimatedOpen(iPhonePopup.Get(), popupsOpenEase, popupsAnimationDuration); }
void Navigation::CloseiPhonePopup() { AnimatedClose(iPhonePopup.Get(), popupsCloseEase, popupsAnimationDuration); }
void Navigation::OpenKnivesPopup() { AnimatedOpen(knivesPopup.Get(), popupsOpenEase, popupsAnimationDuration); }
void Navigation::CloseKnivesPopup() { AnimatedClose(knivesPopup.Get(), popupsCloseEase, popupsAnimationDuration); }
void Navigation::OpenChancesPopup() { AnimatedOpen(knivesPopup.Get(), popupsOpenEase, popupsAnimationDuration); }
void Navigation::OpenShopPopup() { AnimatedOpen(shopPopup.Get(), popupsOpenEase, popupsAnimationDuration); }
void Navigation::CloseShopPopup() { AnimatedClose(shopPopup.Get(), popupsCloseEase, popupsAnimationDuration); }
void Navigation::OpenSettingsPopup() { AnimatedOpen(settingsPopup.Get(), popupsOpenEase, popupsAnimationDuration); }
void Navigation::CloseSettingsPopup() { AnimatedClose(settingsPopup.Get(), popupsCloseEase, popupsAnimationDuration); }
void Navigation::CloseRatePopup() { AnimatedClose(ratePopup.Get(), popupsCloseEase, popupsAnimationDuration); }
