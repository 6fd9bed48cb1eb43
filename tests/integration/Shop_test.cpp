#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "integration/GameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DebugGame.h"
#include "game/core/PrefKeys.h"
#include "game/ui/Navigation.h"
#include "game/localisation/Translations.h"
#include "game/ui/Shop.h"
#include "scene/art/GameArt.h"

namespace {
constexpr const char* SHOP = "GameRoot/HUD/ShopPopup";

// The whole game with its shop; `unlocked` knives are stored as unlocked before the game first runs.
struct ShopGame {
  explicit ShopGame(const std::vector<int>& unlocked = {}, int cash = 0)
      : f(GameFixture::DefaultSheet(), 7, [unlocked, cash] {
          for (int k : unlocked) PrefKeys::Unlocked(k).Set(1);
          PrefKeys::Cash.Set(cash);
        }) {
    // The event system reads the pointer before a test's hook can feed it, so a press fed here is handed
    // to it again in the same frame.
    f.engine->AddHook(Engine::Phase::Input, [this](float) {
      if (!pointer_.empty()) {
        pointer_.front()();
        pointer_.pop_front();
        f.game->services().events->Process();
      }
      if (keyUp_) {
        Input::FeedKeyUp(*keyUp_);
        keyUp_.reset();
      }
      if (key_) {
        Input::FeedKeyDown(*key_);
        keyUp_ = key_;
        key_.reset();
      }
    });
  }

  GameFixture f;

  NullAudioBackend& audio() { return dynamic_cast<NullAudioBackend&>(f.game->services().audio->Backend()); }
  Shop& shop() { return *Shop::Instance; }
  SceneObject* Popup() { return f.Find(SHOP); }
  Button& Knife(int i) { return *shop().btns.at(size_t(i)); }
  bool Locked(int i) { return !Knife(i).interactable; }
  ScrollSnap& Pager() { return *f.Find(std::string(SHOP) + "/Panel/Pages")->GetComponent<ScrollSnap>(); }

  // Opens the shop the way a player does and waits for its buttons to have popped in.
  void Open() {
    // A new day's first launch shows the crazy-cash page over the HUD; the player closes it first.
    if (Navigation::Instance) Navigation::Instance->HideCrazy();
    Click(*f.Find("GameRoot/HUD/ShopButton"));
    f.Seconds(2);
  }
  void Click(SceneObject& o) {
    UiCanvas::UpdateAllLayouts(f.engine->scene());
    Vec2 at = UiCanvas::CanvasToScreen(RectTransform::Of(o)->CanvasCenter());
    pointer_.push_back([at] { Input::FeedPointerDown(at); });
    pointer_.push_back([at] { Input::FeedPointerUp(at); });
    f.Frames(2);
  }
  // Press on `o`, drag `dx` canvas units across in six steps, release.
  void Swipe(SceneObject& o, float dx) {
    UiCanvas::UpdateAllLayouts(f.engine->scene());
    Vec2 from = RectTransform::Of(o)->CanvasCenter();
    pointer_.push_back([from] { Input::FeedPointerDown(UiCanvas::CanvasToScreen(from)); });
    for (int i = 1; i <= 6; ++i) {
      Vec2 at{from.x + dx * float(i) / 6, from.y};
      pointer_.push_back([at] { Input::FeedPointerMove(UiCanvas::CanvasToScreen(at)); });
    }
    Vec2 to{from.x + dx, from.y};
    pointer_.push_back([to] { Input::FeedPointerUp(UiCanvas::CanvasToScreen(to)); });
    f.Frames(int(pointer_.size()));
  }
  void Key(KeyCode k) {
    key_ = k;
    f.Frames(2);
  }
  // Page 0, 1 or 2 through the pager's arrow, settled.
  void ShowPage(int page) {
    for (int guard = 0; guard < 3 && Pager().CurrentPage() < page; ++guard) {
      Key(KeyCode::Right);
      f.Seconds(1);
    }
  }
  std::vector<int> UnlockedKeys() {
    std::vector<int> out;
    for (int i = 0; i < Shop::KNIFE_COUNT; ++i)
      if (PrefKeys::Unlocked(i).Get() == 1) out.push_back(i);
    return out;
  }

 private:
  std::optional<KeyCode> key_, keyUp_;
  std::deque<std::function<void()>> pointer_;
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

std::vector<int> AllBut(int from, int to, int keep) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i)
    if (i != keep) v.push_back(i);
  return v;
}
}  // namespace

// A fresh install opens the shop from the HUD: three pages of 16, 16 and 8 buttons, knife 0 unlocked,
// chosen and counted as one video; opening it again counts nothing more.
TEST(Shop, FirstOpenBuildsFortyButtonsAndUnlocksKnifeZeroOnce) {
  ShopGame g;
  g.Open();
  ASSERT_TRUE(Shop::Instance);
  SceneObject* content = g.f.Find(std::string(SHOP) + "/Panel/Pages/Content");
  ASSERT_EQ(content->ChildCount(), 3u);
  EXPECT_EQ(content->Child(0)->ChildCount(), 16u);
  EXPECT_EQ(content->Child(1)->ChildCount(), 16u);
  EXPECT_EQ(content->Child(2)->ChildCount(), 8u);
  ASSERT_EQ(g.shop().btns.size(), 40u);
  EXPECT_EQ(g.UnlockedKeys(), std::vector<int>{0});
  EXPECT_EQ(PrefKeys::CurrentKnife.Get(), 0);
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 1);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(g.Locked(i), i != 0) << "knife " << i;
    EXPECT_EQ(g.Knife(i).Object().Child(1)->GetComponent<Image>()->enabled(), i != 0) << "knife " << i;
    EXPECT_EQ(g.Knife(i).Object().Child(0)->GetComponent<Image>()->sprite, GameArt::Get().knives[size_t(i)]);
    EXPECT_EQ(g.Knife(i).transform().localScale.x, 1.f) << "popped in";
  }
  EXPECT_EQ(g.shop().priceTxt->text, "1000");
  EXPECT_TRUE(g.shop().unlockBtn->interactable);

  g.Click(*g.Popup()->Find("Panel/CloseButton"));
  g.f.Seconds(1);
  EXPECT_FALSE(g.Popup()->activeSelf());
  g.Open();
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 1);
  EXPECT_EQ(g.shop().btns.size(), 40u);
}

// The arrow keys page like a swipe; each settled page sets its price and whether a knife is left to buy.
TEST(Shop, ArrowKeysPageAndEachPageHasItsPrice) {
  ShopGame g(Range(32, 39));  // page 3 has nothing left to unlock
  g.Open();
  struct Step {
    KeyCode key;
    int page;
    const char* price;
    bool buyable;
  } steps[] = {{KeyCode::Right, 1, "2000", true},
               {KeyCode::Right, 2, "3000", false},
               {KeyCode::Right, 2, "3000", false},
               {KeyCode::Left, 1, "2000", true},
               {KeyCode::Left, 0, "1000", true}};
  for (const Step& s : steps) {
    g.Key(s.key);
    g.f.Seconds(1);
    SCOPED_TRACE(s.page);
    EXPECT_EQ(g.Pager().CurrentPage(), s.page);
    EXPECT_EQ(g.shop().priceTxt->text, s.price);
    EXPECT_EQ(g.shop().unlockBtn->interactable, s.buyable);
  }
}

// A swipe pages, even one that starts on a knife button, and chooses no knife; a short one snaps back.
TEST(Shop, SwipesPageWithoutChoosingAKnife) {
  ShopGame g({5});
  g.Open();
  struct Step {
    int from;
    float dx;
    int page;
    const char* price;
  } steps[] = {{5, -400, 1, "2000"}, {20, -60, 1, "2000"}, {21, -400, 2, "3000"}, {33, 400, 1, "2000"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.from);
    g.Swipe(g.Knife(s.from).Object(), s.dx);
    g.f.Seconds(1);
    EXPECT_EQ(g.Pager().CurrentPage(), s.page);
    EXPECT_EQ(g.shop().priceTxt->text, s.price);
  }
  EXPECT_EQ(PrefKeys::CurrentKnife.Get(), 0) << "knife 5 was swiped over, not chosen";
}

// A purchase needs strictly more Cash than the page's price, and the Cash is gone before the highlight starts.
TEST(Shop, CashPurchaseNeedsMoreThanThePriceAndPaysFirst) {
  struct Case {
    int page, cash;
    bool bought;
  } cases[] = {{0, 1000, false}, {0, 1001, true}, {1, 2000, false}, {1, 2001, true}, {2, 3000, false}, {2, 3001, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " / " + std::to_string(c.cash));
    ShopGame g({}, c.cash);
    g.Open();
    g.ShowPage(c.page);
    const int errors = g.audio().StartCount("error");
    Text* notice = g.Popup()->Find("Panel/Notice")->GetComponent<Text>();
    EXPECT_EQ(notice->text, "") << "nothing to say before a press";
    Transform& price = g.shop().priceTxt->transform();
    const float priceX = price.localPosition.x;
    g.Click(*g.Popup()->Find("Panel/UnlockButton"));
    EXPECT_EQ(PrefKeys::Cash.Get(), c.bought ? c.cash - (c.page + 1) * 1000 : c.cash);
    // A refusal is heard, seen on the price and explained; a purchase is none of these.
    EXPECT_EQ(g.audio().StartCount("error") - errors, c.bought ? 0 : 1);
    EXPECT_EQ(price.localPosition.x != priceX, !c.bought) << "the price shakes";
    EXPECT_EQ(notice->text, c.bought ? "" : "You need more than " + std::to_string((c.page + 1) * 1000) + " Cash");
    EXPECT_EQ(g.shop().unlocking, c.bought) << "the highlight is running, nothing unlocked yet";
    EXPECT_EQ(g.UnlockedKeys().size(), 1u);
    g.f.Seconds(3);
    EXPECT_FALSE(g.shop().unlocking);
    EXPECT_EQ(g.UnlockedKeys().size(), c.bought ? 2u : 1u);
    EXPECT_FLOAT_EQ(price.localPosition.x, priceX) << "the shake ends where it began";
  }
}

// The reason follows the language, and a page with nothing left to give says so under its greyed button.
TEST(Shop, APurchaseThatCannotHappenSaysWhyInTheLanguageInForce) {
  ShopGame g(Range(0, 15), 10);
  Translations::Instance->TranslateToViet();
  g.Open();
  Text* notice = g.Popup()->Find("Panel/Notice")->GetComponent<Text>();
  EXPECT_FALSE(g.Popup()->Find("Panel/UnlockButton")->GetComponent<Button>()->interactable);
  EXPECT_EQ(notice->text, "Bạn đã có mọi con dao ở trang này");
  g.ShowPage(1);
  EXPECT_EQ(notice->text, "") << "the next page has knives to give";
  g.Click(*g.Popup()->Find("Panel/UnlockButton"));
  EXPECT_EQ(notice->text, "Bạn cần hơn 2000 Tiền mặt");
  EXPECT_EQ(PrefKeys::Cash.Get(), 10);
}

// A second press while the highlight runs is refused and spends nothing; one knife comes of the first.
TEST(Shop, SecondPurchaseDuringTheHighlightIsRefused) {
  ShopGame g({}, 5000);
  g.Open();
  SceneObject* buy = g.Popup()->Find("Panel/UnlockButton");
  g.Click(*buy);
  ASSERT_TRUE(g.shop().unlocking);
  EXPECT_EQ(PrefKeys::Cash.Get(), 4000);
  g.Click(*buy);
  g.shop().UnlockRandomWeaponWithCash();
  EXPECT_EQ(PrefKeys::Cash.Get(), 4000);
  g.f.Seconds(3);
  EXPECT_EQ(g.UnlockedKeys().size(), 2u);
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 2) << "knife 0 and the bought knife";
  EXPECT_EQ(PrefKeys::CurrentKnife.Get(), g.UnlockedKeys().back());
}

// With one knife left on a page, every draw ends on it: the buttons from the page's first up to it punch
// 0.15 s apart, and it is unlocked and chosen as its own punch ends.
TEST(Shop, HighlightWalksThePageUpToTheDrawnKnife) {
  struct Case {
    int page, knife;
    std::vector<int> starts;  // frames after the purchase at which each punch begins
    int unlockFrame;
  } cases[] = {{1, 20, {0, 9, 18, 27, 36}, 48}, {2, 32, {0}, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knife);
    const int first = c.page * Shop::KNIVES_PER_PAGE;
    ShopGame g(AllBut(first, std::min(first + 15, 39), c.knife), 9000);
    g.Open();
    g.ShowPage(c.page);
    const int ticks = g.audio().StartCount("singletick");
    g.shop().UnlockRandomWeaponWithCash();
    ASSERT_TRUE(g.shop().unlocking);
    std::vector<int> started(40, -1);
    int unlockedAt = -1;
    for (int frame = 0; frame < 90; ++frame) {
      for (int j = 0; j < 40; ++j)
        if (started[size_t(j)] < 0 && g.Knife(j).transform().localScale.x != 1.f) started[size_t(j)] = frame;
      if (unlockedAt < 0 && !g.Locked(c.knife)) unlockedAt = frame;
      g.f.Frames(1);
    }
    for (int j = 0; j < 40; ++j) {
      int expected = -1;
      if (j >= first && j <= c.knife) expected = c.starts[size_t(j - first)];
      // a punch shows from the frame after it starts
      if (expected >= 0)
        EXPECT_NEAR(started[size_t(j)], expected + 1, 1) << "button " << j;
      else
        EXPECT_EQ(started[size_t(j)], -1) << "button " << j << " is not in the walk";
    }
    EXPECT_NEAR(unlockedAt, c.unlockFrame, 1);
    EXPECT_EQ(PrefKeys::CurrentKnife.Get(), c.knife);
    EXPECT_EQ(g.shop().currentSword->sprite, GameArt::Get().knives[size_t(c.knife)]);
    EXPECT_EQ(g.audio().StartCount("singletick") - ticks, c.knife - first + 1);
    EXPECT_FALSE(g.shop().unlocking);
    EXPECT_FALSE(g.shop().unlockBtn->interactable) << "the page has given its last knife";
    const int cash = PrefKeys::Cash.Get();
    g.Click(*g.Popup()->Find("Panel/UnlockButton"));
    EXPECT_EQ(PrefKeys::Cash.Get(), cash) << "a full page takes no Cash";
  }
}

// A draw on an unlocked knife draws again: one click per draw, only the last draw's knife is walked to and unlocked.
TEST(Shop, DrawOnAnUnlockedKnifeDrawsAgain) {
  uint64_t seed = 1;
  for (;; ++seed) {  // a seed whose first draw on page 2 lands on one of its unlocked knives
    Random::InitState(seed);
    if (Random::Range(16, 32) < 24) break;
  }
  ShopGame g(Range(16, 23), 0);
  g.Open();
  g.ShowPage(1);
  const int clicks = g.audio().StartCount("click"), ticks = g.audio().StartCount("singletick");
  Random::InitState(seed);
  g.shop().UnlockRandomWeapon();
  EXPECT_GE(g.audio().StartCount("click") - clicks, 2) << "the first draw and at least one more";
  g.f.Seconds(3);
  std::vector<int> unlocked = g.UnlockedKeys();
  ASSERT_EQ(unlocked.size(), 10u) << "knife 0, 16 to 23 and one drawn";
  const int drawn = unlocked.back();
  EXPECT_GE(drawn, 24);
  EXPECT_LE(drawn, 31);
  EXPECT_EQ(PrefKeys::CurrentKnife.Get(), drawn);
  EXPECT_EQ(g.audio().StartCount("singletick") - ticks, drawn - 16 + 1) << "one walk, from 16 to the drawn knife";
  EXPECT_FALSE(g.shop().unlocking);
}

// A tap on an unlocked knife chooses it at once: stored, shown in the shop, on the knife in hand and on the
// next knife drawn; a locked one does nothing.
TEST(Shop, TapOnAnUnlockedKnifeChoosesItAtOnce) {
  ShopGame g({5});
  g.Open();
  const GameArt& art = GameArt::Get();
  g.Click(g.Knife(6).Object());
  EXPECT_EQ(PrefKeys::CurrentKnife.Get(), 0) << "knife 6 is locked";
  g.Click(g.Knife(5).Object());
  EXPECT_EQ(PrefKeys::CurrentKnife.Get(), 5);
  EXPECT_EQ(g.shop().currentSword->sprite, art.knives[5]);
  EXPECT_EQ(g.f.gh().currentKnife->GetComponent<SpriteRenderer>()->sprite, art.knives[5]);
  EXPECT_EQ(g.f.gh().knivesRenderer->sprite, art.knives[5]) << "the template every new knife copies";
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 1) << "choosing is no unlock";
}

// The free knife asks for video 6, which with the test switch pays at once: a knife of the shown page is
// unlocked through the same walk; a full page asks for no video.
TEST(Shop, FreeKnifeRequestsVideoSixAndUnlocksAKnifeOfThePage) {
  ShopGame g(Range(16, 31));
  DebugGame::Instance->TESTING = true;
  g.Open();
  SceneObject* free = g.Popup()->Find("Panel/FreeKnifeButton");
  g.Click(*free);
  EXPECT_EQ(g.f.gh().videoRewardId, 6);
  EXPECT_TRUE(g.shop().unlocking);
  g.f.Seconds(3);
  std::vector<int> unlocked = g.UnlockedKeys();
  ASSERT_EQ(unlocked.size(), 18u);
  EXPECT_LE(unlocked[1], 15) << "a knife of page 1";
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 2);

  g.f.gh().videoRewardId = 0;
  g.ShowPage(1);
  g.Click(*free);
  EXPECT_EQ(g.f.gh().videoRewardId, 0) << "page 2 has nothing left to give";
  EXPECT_EQ(g.UnlockedKeys().size(), 18u);

  // A video that pays out on a full page anyway (it was asked for on another) only clicks.
  const int clicks = g.audio().StartCount("click");
  g.shop().UnlockRandomWeapon();
  EXPECT_EQ(g.audio().StartCount("click") - clicks, 1);
  EXPECT_FALSE(g.shop().unlocking);
  g.f.Seconds(1);
  EXPECT_EQ(g.UnlockedKeys().size(), 18u);
  EXPECT_EQ(g.shop().priceTxt->text, "2000");
}
