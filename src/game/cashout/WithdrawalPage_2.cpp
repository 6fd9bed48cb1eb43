#include "game/cashout/WithdrawalPage_2.h"

#include <array>
#include <charconv>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/cashout/Bind.h"
#include "game/core/Duration.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/localisation/Translations.h"

namespace {
constexpr int STAGE3_ADS = 48, STAGE4_ADS = 80, STAGE5_ADS = 48, STAGE6_ADS = 40, STAGE2_ADS = 30;
constexpr const char* ACTIVATE_LINE = "Watch {0} ads to activate your order";
constexpr const char* DELIVER_LINE = "Watch {0} ads to deliver your order";
constexpr const char* COMPLETE_LINE = "Your order is complete";
constexpr int COMPLETE = 7;
constexpr float PENDING_ALPHA = 0.35f;  // a stage not reached yet reads as greyed out
// The column's rows, bottom to top, as the scene names them.
constexpr std::array<const char*, 3> COLUMN_ROWS = {"Payment sent", "Order approved", "Under review"};

// "Watch <color=orange>n</color> ads ...", in the language in force.
std::string WatchLine(const char* english, int ads) {
  std::string line = Translations::InForce(english);
  const std::string number = "<color=orange>" + std::to_string(ads) + "</color>";
  if (size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, number);
  return line;
}

std::string Progress(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

void Show(const Ref<Text>& t, bool on) {
  if (t) t->Object().SetActive(on);
}
void Show(const Ref<Slider>& s, bool on) {
  if (s) s->Object().SetActive(on);
}
void Write(const Ref<Text>& t, const std::string& text) {
  if (t) t->text = text;
}
void Fill(const Ref<Slider>& s, int max, int value) {
  if (!s) return;
  s->SetMaxValue(float(max));
  s->SetValue(float(value));
}
void Stage(const Ref<Slider>& s, float value) {
  if (!s) return;
  s->Object().SetActive(true);
  s->SetValue(value);
}

// Child `index` of the stage column, and that child's own child 0 (the countdown text).
Text* Column(const WithdrawCard& card, size_t index) {
  SceneObject* o = card.vertical ? card.vertical->Object().Child(index) : nullptr;
  return o ? o->GetComponent<Text>() : nullptr;
}
Text* ColumnClock(const WithdrawCard& card, size_t index) {
  SceneObject* o = card.vertical ? card.vertical->Object().Child(index) : nullptr;
  SceneObject* c = o ? o->Child(0) : nullptr;
  return c ? c->GetComponent<Text>() : nullptr;
}
void Enable(Text* t, bool on) {
  if (t) t->SetEnabled(on);
}

// The stored target of a stage, set from the count now when the stage is first laid out.
int StageTarget(int step, int i, int ads, int increment) {
  PrefKey<int> key = PrefKeys::StatusAds(step, i);
  if (key.Get() == 0) key.Set(ads + increment);
  return key.Get();
}

RectTransform* FrameOf(const WithdrawCard& card) {
  SceneObject* frame = card.cardImg ? card.cardImg->Object().Parent() : nullptr;
  return frame ? frame->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

const PrefKey<int>& WithdrawalPage_2::BalanceKey() const {
  return prefName.find("Cash") != std::string::npos ? PrefKeys::Cash : PrefKeys::PayPalScore;
}

std::string WithdrawalPage_2::SetUpFault() const {
  const std::string page = "withdrawal page \"" + prefName + "\"";
  if (prefName != PrefKeys::PayPalScore.Literal() && prefName != PrefKeys::Cash.Literal())
    return page + ": prefName must be PayPalScore or Cash";
  if (withdrawCards.empty()) return page + " has no cards";
  if (hStatuses.size() < STATUS_LINES)
    return page + " has " + std::to_string(hStatuses.size()) + " status lines; it needs " +
           std::to_string(STATUS_LINES);
  for (size_t i = 0; i < withdrawCards.size(); ++i) {
    const WithdrawCard& c = withdrawCards[i];
    const std::string card = page + ", card " + std::to_string(i);
    if (!c.remaining || !c.current || !c.vertical || !c.slider || !c.vSlider || !c.cashOutBtn)
      return card + " lacks one of remaining, current, vertical, slider, vSlider, cashOutBtn";
    if (!c.cardImg || !c.cardImg->GetComponent<Button>() || !FrameOf(c) || !FrameOf(c)->ParentRect())
      return card + ": cardImg needs a button, a frame and a list around the frame";
    if (!Column(c, 0) || !Column(c, 1) || !Column(c, 2) || !ColumnClock(c, 0) || !ColumnClock(c, 2))
      return card + ": vertical needs three text children, the first and last with a countdown text";
  }
  return "";
}

bool WithdrawalPage_2::CheckSetUp() {
  if (!checked_) {
    checked_ = true;
    std::string fault = SetUpFault();
    faulty_ = !fault.empty();
    if (faulty_) Log::Error(fault + "; its cards stay as the scene built them");
  }
  return !faulty_;
}

void WithdrawalPage_2::OnEnable() { RefreshCards(); }

void WithdrawalPage_2::Update() {
  if (Time::time() < float(nextUpdate)) return;
  nextUpdate = int(Time::time()) + 1;
  UpdateEverySecond();
}

int64_t WithdrawalPage_2::Gettime(const std::string& key, int i) {
  PELMORA_ASSERT(key == "Time1" || key == "Time2", "a card has the countdowns Time1 and Time2");
  PrefKey<std::string> stored = key == "Time1" ? PrefKeys::Time1(i) : PrefKeys::Time2(i);
  return Duration::ReadStored(stored.Get(), stored.Name());
}

void WithdrawalPage_2::RefreshCards() {
  if (!CheckSetUp()) return;
  const int balance = BalanceKey().Get();
  Write(currentAmountTxt, BalanceText(balance));
  float listHeight = LIST_HEIGHT;
  for (size_t n = 0; n < withdrawCards.size(); ++n) {
    const int i = int(n);
    WithdrawCard& card = withdrawCards[n];
    card.cashOutBtn->onClick.RemoveAllListeners();
    card.cardImg->GetComponent<Button>()->onClick.RemoveAllListeners();
    card.cashOutBtn->interactable = false;
    if (PrefKeys::AccountCard(BalanceKey(), i).Get() == 1) {
      LayOutActivated(i, card, listHeight);
    } else if (balance > card.highest) {
      Write(card.current, Progress(card.highest, card.highest));
      Show(card.slider, false);
      const int highest = card.highest;
      const std::string reward = card.rewardAmount;
      card.cashOutBtn->onClick.AddListener([this, i, highest, reward] { SetAccountActive(i, highest, reward); });
      card.cashOutBtn->interactable = true;
    } else {
      Show(card.remaining, false);
      Show(card.slider, false);
    }
  }
  // The list is set once, after every card has added its share.
  RectTransform* list = FrameOf(withdrawCards[0])->ParentRect();
  list->SetHeight(listHeight);
}

void WithdrawalPage_2::LayOutActivated(int i, WithdrawCard& card, float& listHeight) {
  RectTransform* frame = FrameOf(card);
  Ref<SceneObject> frameObj(frame->ObjectPtr());
  card.cardImg->GetComponent<Button>()->onClick.AddListener([this, frameObj] {
    if (frameObj) ExpandShrink(*frameObj);
  });
  card.cashOutBtn->Object().SetActive(false);
  frame->SetHeight(EXPANDED);
  listHeight += EXPAND_BY;
  if (vGroup) vGroup->SetLayoutDirty();

  Show(card.slider, true);
  StageTarget(2, i, PrefKeys::AdsWatched.Get(), STAGE2_ADS);
  Show(card.remaining, true);
  LightColumn(card, LayOutStage(i, card));
}

std::string WithdrawalPage_2::BalanceText(int balance) const {
  // As the HUD shows it: Cash as it is stored, PayPal in the player's currency.
  if (&BalanceKey() == &PrefKeys::Cash) return std::to_string(balance);
  if (GameHandler* gh = GameHandler::Instance) return gh->PayPalDisplay(balance);
  return std::to_string(Translations::Display(balance));
}

int WithdrawalPage_2::LayOutStage(int i, WithdrawCard& card) {
  const int ads = PrefKeys::AdsWatched.Get();
  const int s2 = PrefKeys::StatusAds(2, i).Get();
  if (ads < s2) {
    Write(card.remaining, WatchLine(ACTIVATE_LINE, s2 - ads));
    Write(card.current, Progress(ads, s2));
    Fill(card.slider, s2, ads);
    Stage(card.vSlider, 15);
    return 2;
  }
  const int s3 = StageTarget(3, i, ads, STAGE3_ADS);
  const int64_t time1 = Gettime("Time1", i);
  if (ads < s3 || time1 > 0) {
    Write(card.remaining, Translations::InForce(hStatuses[2]));
    Write(card.current, Progress(ads, s3));
    Fill(card.slider, s3, ads);
    Show(card.slider, false);
    ColumnClock(card, 2)->text = Clock(time1);
    Stage(card.vSlider, 30);
    return 3;
  }
  const int s4 = StageTarget(4, i, ads, STAGE4_ADS);
  if (ads < s4) {
    Write(card.remaining, WatchLine(ACTIVATE_LINE, s4 - ads));
    Write(card.current, Progress(ads, s4));
    Fill(card.slider, s4, ads);
    Stage(card.vSlider, 60);
    return 4;
  }
  const int s5 = StageTarget(5, i, ads, STAGE5_ADS);
  const int64_t time2 = Gettime("Time2", i);
  if (ads < s5 || time2 > 0) {
    Write(card.remaining, Translations::InForce(hStatuses[4]));
    Write(card.current, Progress(ads, s5));
    Fill(card.slider, s5, ads);
    Show(card.slider, false);
    ColumnClock(card, 0)->text = Clock(time2);
    Stage(card.vSlider, 75);
    return 5;
  }
  const int s6 = StageTarget(6, i, ads, STAGE6_ADS);
  if (ads < s6) {
    Write(card.remaining, WatchLine(DELIVER_LINE, s6 - ads));
    Write(card.current, Progress(ads, s6));
    Fill(card.slider, s6, ads);
    Stage(card.vSlider, 85);
    return 6;
  }
  Write(card.remaining, Translations::InForce(COMPLETE_LINE));
  Write(card.current, Progress(s6, s6));
  Fill(card.slider, s6, s6);
  Stage(card.vSlider, 100);
  return COMPLETE;
}

std::string WithdrawalPage_2::Clock(int64_t seconds) { return Duration::Format(seconds > 0 ? seconds : 0); }

void WithdrawalPage_2::LightColumn(const WithdrawCard& card, int stage) {
  // Bottom to top the rows are reached at stages 5, 4 and 3; the clocks show while their wait runs.
  for (size_t r = 0; r < COLUMN_ROWS.size(); ++r) {
    Text* row = Column(card, r);
    if (!row) continue;
    row->text = Translations::InForce(COLUMN_ROWS[r]);
    row->SetEnabled(true);
    row->color.a = stage >= 5 - int(r) ? 1.f : PENDING_ALPHA;
  }
  Enable(ColumnClock(card, 2), stage == 3);
  Enable(ColumnClock(card, 0), stage == 5);
}

void WithdrawalPage_2::UpdateEverySecond() {
  if (!CheckSetUp()) return;
  const int balance = BalanceKey().Get();
  const int ads = PrefKeys::AdsWatched.Get();
  for (size_t n = 0; n < withdrawCards.size(); ++n) {
    const int i = int(n);
    const WithdrawCard& card = withdrawCards[n];
    if (PrefKeys::StatusAds(3, i).Get() != 0) PrefKeys::Time1(i).Set(Duration::Format(Gettime("Time1", i) - 1));
    if (PrefKeys::StatusAds(5, i).Get() != 0) PrefKeys::Time2(i).Set(Duration::Format(Gettime("Time2", i) - 1));
    if (balance < card.highest && PrefKeys::StatusAds(2, i).Get() == 0) continue;
    if (ads < PrefKeys::StatusAds(2, i).Get()) continue;
    const int64_t time1 = Gettime("Time1", i);
    if (ads < PrefKeys::StatusAds(3, i).Get() || time1 > 0) {
      ColumnClock(card, 2)->text = Clock(time1);
      continue;
    }
    if (ads < PrefKeys::StatusAds(4, i).Get()) continue;
    const int64_t time2 = Gettime("Time2", i);
    if (ads < PrefKeys::StatusAds(5, i).Get() || time2 > 0) ColumnClock(card, 0)->text = Clock(time2);
  }
}

void WithdrawalPage_2::ExpandShrink(SceneObject& frame) {
  RectTransform* rt = frame.GetComponent<RectTransform>();
  RectTransform* list = rt ? rt->ParentRect() : nullptr;
  if (!rt || !list) return;
  if (rt->Size().y < EXPANDED) {
    rt->SetHeight(EXPANDED);
    list->SetHeight(list->Size().y + EXPAND_BY);
  } else {
    list->SetHeight(list->Size().y - EXPAND_BY);
    rt->SetHeight(COLLAPSED);
  }
  if (vGroup) vGroup->SetLayoutDirty();
}

void WithdrawalPage_2::SetAccountActive(int i, int subtractingAmount, const std::string& text) {
  if (!bindBtn) return;
  bindBtn->onClick.RemoveAllListeners();
  bindBtn->onClick.AddListener([this, i, subtractingAmount] { Bind(i, subtractingAmount); });
  const std::string symbol = GameHandler::Instance ? GameHandler::Instance->currencySymbol : "$";
  // The card's amount is in dollars' worth: beside the local symbol it is shown in the local currency,
  // as every other amount is (R$, ₫ and ¥ with the dollar's figure would read as almost nothing).
  int32_t amount = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), amount);
  const bool plain = !text.empty() && err == std::errc() && end == text.data() + text.size() && amount >= 0;
  Write(bindTxt, symbol + (plain ? std::to_string(Translations::Display(amount)) : text));
}

void WithdrawalPage_2::Bind(int i, int subtractingAmount) {
  if (!bind || !bind->BindAccount()) {
    if (SoundManager* sm = SoundManager::instance) sm->playSound(sm->error);
    return;
  }
  PrefKeys::AccountCard(BalanceKey(), i).Set(1);
  if (GameHandler* gh = GameHandler::Instance) {
    if (prefName.find("Cash") != std::string::npos)
      gh->ConsumeCash(subtractingAmount);
    else
      gh->ConsumePayPal(subtractingAmount);
  }
  if (bindBtn) bindBtn->onClick.RemoveAllListeners();
}
