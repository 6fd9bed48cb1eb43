#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/StageCelebration.h"
#include "game/localisation/Translations.h"
#include "integration/GameFixture.h"

namespace {
constexpr const char* CELEBRATION = "GameRoot/HUD/Celebration/";

bool Shown(GameFixture& f, const std::string& path) {
  SceneObject* o = f.Find(path);
  return o && o->ActiveInHierarchy();
}

// Whether a clip of that name is among the sounds started and not yet let go.
bool Sounding(GameFixture& f, const std::string& clip) {
  for (AudioSource* s : f.Find("Audio")->GetComponentsInChildren<AudioSource>())
    if (s->clip && s->clip->name == clip) return true;
  return false;
}

// An object's box on the canvas (after a layout pass), as min and max corners.
struct Box {
  Vec2 lo, hi;
  bool Meets(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};
Box BoxOf(SceneObject* o) {
  Vec2 c[4];
  RectTransform::Of(*o)->GetWorldCorners(c);
  Box b{c[0], c[0]};
  for (Vec2 p : c) b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)}, b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
  return b;
}

std::string TextAt(GameFixture& f, const std::string& path) {
  SceneObject* o = f.Find(path);
  auto* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : "<missing " + path + ">";
}
}  // namespace

// A cleared stage and a beaten boss, with the cash features off and on: from the frame the target
// breaks, the stage's own moment (and never the other) shows with its burst and sound, and is gone
// before the prize popup opens (or the next stage starts) 2 s after the break, which then rises into
// its place.
TEST(StageCelebration, TheMomentOfAClearedStageOrBossShowsAndGoesBeforeItsPrize) {
  struct Case {
    int stage;
    bool features;
    const char* popup;  // empty: no popup, the next stage starts at once
  } cases[] = {{1, false, ""},
               {1, true, "PaypalPrizePopup"},
               {5, true, "LevelPrizePopup"},
               {5, false, "CashPrizePopup"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.features ? ", cash features on" : ", off"));
    GameFixture f(GameFixture::Sheet(1));
    GoogleSheetsDataLoad::vantorSDKOpen = c.features;
    PrefKeys::CurrentStage.Set(c.stage);
    f.gh().SetPreset();
    ASSERT_EQ(f.gh().isBoss, c.stage == 5);
    const bool boss = c.stage == 5;
    const std::string mine = std::string(CELEBRATION) + (boss ? "Boss" : "Stage");
    const std::string other = std::string(CELEBRATION) + (boss ? "Stage" : "Boss");
    const std::string popup = c.popup[0] ? std::string("GameRoot/HUD/") + c.popup : "";

    const float rest = popup.empty() ? 0 : RectTransform::Of(*f.Find(popup + "/Panel"))->anchoredPosition.y;
    f.HoldTarget();
    f.ClearPath();
    f.Tap();
    int broke = -1, first = -1, last = -1, prize = -1;
    bool sounded = false, burst = false;
    float popupY = 0;
    for (int frame = 0; frame < 400 && prize < 0; ++frame) {
      f.Frames(1);
      if (broke < 0 && !f.gh().target.mainCollider->enabled()) broke = frame;
      if (broke < 0) continue;
      ASSERT_FALSE(Shown(f, other)) << "frame " << frame - broke;
      const bool showing = Shown(f, mine);
      const bool prizeShown = popup.empty() ? PrefKeys::CurrentStage.Get() != c.stage : Shown(f, popup);
      if (showing) {
        if (first < 0) {
          first = frame;
          sounded = Sounding(f, boss ? "bossDefeated" : "stageClear");
          for (ParticleSystem* ps : f.Find(std::string(CELEBRATION))->GetComponentsInChildren<ParticleSystem>())
            burst |= ps->isPlaying() && ps->Object().name.starts_with(boss ? "Boss" : "Stage");
        }
        last = frame;
        ASSERT_FALSE(prizeShown) << "the moment and its prize together, frame " << frame - broke;
      }
      if (prizeShown) {
        prize = frame;
        if (!popup.empty()) popupY = RectTransform::Of(*f.Find(popup + "/Panel"))->anchoredPosition.y;
      }
    }
    ASSERT_GE(broke, 0) << "the one knife broke the target";
    ASSERT_GE(first, 0) << "the moment showed";
    EXPECT_LE(first - broke, 12) << "within a fifth of a second of the break";
    EXPECT_TRUE(sounded) << "with its fanfare";
    EXPECT_TRUE(burst) << "and its sparks";
    EXPECT_GE(last - first, 60) << "for a second or more";
    ASSERT_GE(prize, 0);
    EXPECT_NEAR(prize - broke, 120, 2) << "the prize comes 2 s after the break, as before";
    EXPECT_GT(prize, last) << "the moment is gone first";
    EXPECT_FALSE(f.gh().celebration->IsPlaying());
    if (!popup.empty()) {
      EXPECT_LT(popupY, rest - 300) << "the popup's panel starts below its place";
      f.Seconds(0.6f);
      EXPECT_FLOAT_EQ(RectTransform::Of(*f.Find(popup + "/Panel"))->anchoredPosition.y, rest) << "and rises into it";
    }
    GoogleSheetsDataLoad::vantorSDKOpen = false;
  }
}

// Both moments' words are in every language's table, the shadow under each with them.
TEST(StageCelebration, TheWordsOfBothMomentsAreTranslated) {
  struct Case {
    Translations::Language language;
    const char *stage, *boss;
  } cases[] = {{Translations::Language::Brazilian, "Fase concluída", "Chefão derrotado"},
               {Translations::Language::Vietnamese, "Qua màn", "Đã hạ trùm"},
               {Translations::Language::Japanese, "ステージクリア", "ボス撃破"}};
  for (const Case& c : cases) {
    GameFixture f;
    EXPECT_EQ(TextAt(f, std::string(CELEBRATION) + "Stage/Title/Words/Text"), "Stage clear");
    EXPECT_EQ(TextAt(f, std::string(CELEBRATION) + "Boss/Title/Words/Text"), "Boss defeated");
    Translations::Instance->TranslateTo(c.language);
    for (const char* part : {"Text", "Shadow"}) {
      SCOPED_TRACE(testing::Message() << c.stage << " " << part);
      EXPECT_EQ(TextAt(f, std::string(CELEBRATION) + "Stage/Title/Words/" + part), c.stage);
      EXPECT_EQ(TextAt(f, std::string(CELEBRATION) + "Boss/Title/Words/" + part), c.boss);
    }
  }
}

// With the cash features on (the most the HUD shows), neither moment's ribbon, stars included, covers
// anything of the HUD: the balances, the level and stage marks, the round buttons, counters and claims.
TEST(StageCelebration, NeitherRibbonCoversTheHud) {
  GameFixture f;
  f.ShowCashFeatures();
  for (const char* claim : {"CashPrizeButton", "PaypalPrizeButton"}) f.Find(std::string("GameRoot/HUD/") + claim)->SetActive(true);
  for (const char* moment : {"Stage", "Boss"}) {
    SceneObject* root = f.Find(std::string(CELEBRATION) + moment);
    root->SetActive(true);
    f.Frames(1);
    const Box ribbon = BoxOf(f.Find(std::string(CELEBRATION) + moment + "/Title"));
    for (const char* hud : {"PayPal", "Cash", "Level", "StageMarks", "Stage", "KnifeCounter", "Chances",
                            "SettingsButton", "PhonePrizeButton", "ShopButton", "WithdrawButton", "CrazyCashButton",
                            "CashPrizeButton", "PaypalPrizeButton"}) {
      SceneObject* o = f.Find(std::string("GameRoot/HUD/") + hud);
      ASSERT_TRUE(o) << hud;
      EXPECT_FALSE(ribbon.Meets(BoxOf(o))) << moment << " ribbon over " << hud;
    }
    root->SetActive(false);
  }
}
