#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/Dagger.h"
#include "game/core/GameHandler.h"
#include "game/core/StageBanner.h"
#include "game/core/StageMarks.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupArt.h"

namespace {
// English until the translation table exists.
constexpr const char* BOSS_FIGHT_TEXT = "BOSS FIGHT";
// English until the translation table exists.
constexpr const char* TAP_TO_THROW_TEXT = "Tap to throw";
// Canvas units above the centre: level with the target's centre.
constexpr float BOSS_BANNER_Y = 96;

// Green and gold sparks around a stage mark as its stage is cleared; canvas units.
Ref<ParticleSystem> MarkBurst(SceneObject& mark, const Sprite& spark) {
  SceneObject* o = ui::Node(&mark, "Burst", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ParticleBurst b;
  b.count = 22;
  b.sprite = spark;
  b.colorStart = ui::GREEN;
  b.colorEnd = Color{ui::GOLD.r, ui::GOLD.g, ui::GOLD.b, 0};
  b.speedMin = 140;
  b.speedMax = 320;
  b.lifetimeMin = 0.3f;
  b.lifetimeMax = 0.6f;
  b.sizeStart = 40;
  b.sizeEnd = 10;
  b.gravity = 420;
  b.spinMin = -360;
  b.spinMax = 360;
  ps->bursts.push_back(b);
  return ps;
}

// Red at the edges, clear in the middle: the failure flash keeps the target in sight at full strength.
Sprite DamageVignette() {
  constexpr int W = 72, H = 128;
  auto img = std::make_shared<PixelImage>(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float dx = (x + 0.5f) / W * 2 - 1, dy = (y + 0.5f) / H * 2 - 1;
      float d = std::sqrt(dx * dx * 0.8f + dy * dy);
      float a = math::Clamp01((d - 0.35f) / 0.75f);
      img->At(x, y) = PixelImage::Pack({1, 1, 1, 0.25f + 0.75f * a * a});
    }
  return MakeSprite("damage-vignette", img);
}

// A small round HUD button in its slot of the top-left column; slots are listed where they are used.
Button* HudRoundButton(SceneObject* hud, const std::string& name, int slot, const Sprite& icon,
                       std::function<void()> action) {
  constexpr float SIZE = 116, STEP = 134, FIRST_Y = -250, X = 100;
  const GameArt& art = GameArt::Get();
  Button* b = ui::MakeButton(hud, name, ui::TOP_LEFT, {X, FIRST_Y - STEP * float(slot)}, {SIZE, SIZE}, art.circle, "",
                             std::move(action), ui::ButtonLook{{}, 1, Color::RGB8(200, 200, 200), true});
  b->GetComponent<Image>()->color = Color::RGB8(40, 30, 92, 235);
  ui::AddImage(*ui::Stretch(&b->Object(), "Rim"), PopupArt::Get().ring, ui::GOLD);
  ui::MakePicture(&b->Object(), "Icon", ui::CENTRE, {0, 0}, {SIZE * 0.56f, SIZE * 0.56f}, icon);
  return b;
}

// A rounded pill with an icon on the left and a value text beside it.
Text* BalancePill(SceneObject* parent, const std::string& name, const Sprite& panel, const Sprite& icon,
                  Vec2 anchor, Vec2 pos, SceneObject** out) {
  SceneObject* pill = ui::Node(parent, name, anchor, pos, {400, 120});
  ui::AddImage(*pill, panel, Color::RGB8(40, 30, 92, 235), true, true);  // a tap here is not a throw
  SceneObject* ic = ui::Node(pill, "Icon", {0, 0.5f}, {70, 0}, {96, 96});
  ui::AddImage(*ic, icon)->preserveAspect = true;
  SceneObject* val = ui::Node(pill, "Value", {0, 0.5f}, {250, 0}, {250, 100});
  if (out) *out = pill;
  Text* t = ui::AddText(*val, "0", 56, TextAlignment::MiddleLeft);
  // A balance of ten or more digits (or one times a large currency multiplier) shrinks to stay in its pill.
  t->wrap = false;
  t->bestFit = true;
  t->minSize = 20;
  t->maxSize = 56;
  return t;
}
}  // namespace

void BuildGameHud(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  GameHandler& gh = *parts.handler;
  SceneObject* hud = parts.gameRoot->CreateChild("HUD");
  parts.hud = hud;
  hud->AddComponent<UiCanvas>()->sortOrder = 1;
  RectTransform::Of(*hud);

  // Balances.
  SceneObject* ppPill = nullptr;
  SceneObject* cashPill = nullptr;
  gh.scoreTxt = BalancePill(hud, "PayPal", art.panel, art.paypalIcon, {0, 1}, {240, -100}, &ppPill);
  gh.cashTxt = BalancePill(hud, "Cash", art.panel, art.CoinOf(Language::English), {1, 1}, {-240, -100}, &cashPill);
  gh.pyplPos = ppPill;
  gh.cashPos = cashPill;
  SceneObject* addPp = ui::Node(ppPill, "Add", {0.5f, 0}, {40, -40}, {300, 60});
  gh.addPpTxt = ui::AddText(*addPp, "", 44, TextAlignment::MiddleCenter, Color{1, 1, 1, 0});
  SceneObject* addCash = ui::Node(cashPill, "Add", {0.5f, 0}, {40, -40}, {300, 60});
  gh.addCashTxt = ui::AddText(*addCash, "", 44, TextAlignment::MiddleCenter, Color{1, 1, 1, 0});

  // A thin shimmer under the Cash balance.
  SceneObject* sliderObj = ui::Node(cashPill, "Shimmer", {0.5f, 0}, {0, -12}, {340, 14});
  ui::AddImage(*sliderObj, art.barTrack, Color::RGB8(255, 255, 255, 70), true);
  SceneObject* fill = ui::Stretch(sliderObj, "Fill");
  ui::AddImage(*fill, art.barFill, ui::GOLD, true);
  auto* slider = sliderObj->AddComponent<Slider>();
  slider->fillRect = RectTransform::Of(*fill);
  slider->interactable = false;
  gh.cashSlider = slider;

  // Level, and the stage marks with "n/5" beside them in one row: all of it above the reach of a
  // knife stuck at the top of the target.
  SceneObject* level = ui::Node(hud, "Level", {0.5f, 1}, {0, -212}, {600, 80});
  gh.levelText = ui::AddText(*level, "Level 1", 64);
  SceneObject* marks = ui::Node(hud, "StageMarks", {0.5f, 1}, {-40, -298}, {480, 70});
  auto* stageMarks = marks->AddComponent<StageMarks>();
  for (int i = 0; i < 5; ++i) {
    SceneObject* m = ui::Node(marks, "Mark" + std::to_string(i), {0.5f, 0.5f}, {float(i - 2) * 84.f, 0},
                              i == 4 ? Vec2{64, 64} : Vec2{46, 46});
    stageMarks->marks.push_back(ui::AddImage(*m, i == 4 ? art.stageBoss : art.stageTodo));
    stageMarks->bursts.push_back(MarkBurst(*m, art.spark));
  }
  stageMarks->done = art.stageDone;
  stageMarks->current = art.stageCurrent;
  stageMarks->todo = art.stageTodo;
  stageMarks->boss = art.stageBoss;
  gh.stageMarks = stageMarks;
  SceneObject* stage = ui::Node(hud, "Stage", {0.5f, 1}, {290, -298}, {120, 56});
  gh.stageText = ui::AddText(*stage, "1/5", 40, TextAlignment::MiddleLeft, ui::TEXT_DIM);

  // Knives thrown "n" over "/N", bottom left; the group is nudged at every draw.
  SceneObject* counter = ui::Node(hud, "KnifeCounter", {0, 0}, {190, 150}, {300, 110});
  gh.remaingKnivesTxtPos = counter;
  SceneObject* icon = ui::Node(counter, "Icon", {0, 0.5f}, {30, 0}, {40, 110});
  ui::AddImage(*icon, art.knives[0])->preserveAspect = true;
  SceneObject* shot = ui::Node(counter, "Thrown", {0, 0.5f}, {130, 0}, {110, 100});
  gh.shootedKnivesTxt = ui::AddText(*shot, "0", 72, TextAlignment::MiddleRight);
  SceneObject* total = ui::Node(counter, "Total", {0, 0.5f}, {250, -6}, {130, 80});
  gh.remainingKnivesTxt = ui::AddText(*total, "/0", 52, TextAlignment::MiddleLeft, ui::TEXT_DIM);

  // Chances, bottom right.
  SceneObject* chances = ui::Node(hud, "Chances", {1, 0}, {-170, 150}, {220, 110});
  SceneObject* heart = ui::Node(chances, "Heart", {0, 0.5f}, {50, 0}, {84, 84});
  ui::AddImage(*heart, art.heart)->preserveAspect = true;
  SceneObject* chancesVal = ui::Node(chances, "Value", {0, 0.5f}, {150, 0}, {110, 100});
  gh.remainingChances = ui::AddText(*chancesVal, "3", 64, TextAlignment::MiddleLeft);

  // Claim buttons that appear when a knife passes through a note: they offer what the notes added, in
  // the prize popup, and hold the stage where it is while the offer is open.
  auto claim = [&](const char* name, const Sprite& s, const Sprite& iconSprite, float y, bool cash) {
    Button* b = ui::MakeButton(hud, name, {1, 0.5f}, {-150, y}, {220, 130}, s, "", [cash] {
      GameHandler* g = GameHandler::Instance;
      Navigation* nav = Navigation::Instance;
      if (!g || !nav) return;
      // The stage's last knife on its way would end the stage under the held offer, which then never moves on.
      if (g->lastKnife && g->currentKnife)
        if (auto* d = g->currentKnife->GetComponent<Dagger>(); d && d->shooted) return;
      g->SetGainStage(true);
      cash ? nav->OpenCashPrizePopup() : nav->OpenPayalPrizePopup();
    });
    SceneObject* ic = ui::Node(&b->Object(), "Icon", {0.5f, 0.5f}, {0, 6}, {150, 90});
    ui::AddImage(*ic, iconSprite)->preserveAspect = true;
    b->Object().SetActive(false);
    return &b->Object();
  };
  // Low on the right, beyond the reach of knives stuck in the target's side.
  gh.cashPrizeBtn = claim("CashPrizeButton", art.buttonOrange, art.cashNote, -400, true);
  gh.paypalBtn = claim("PaypalPrizeButton", art.buttonGreen, art.paypalNote, -550, false);

  // Small round buttons in a column at the top left, under the PayPal balance, one slot each:
  // 0 settings, 1 phone prize, 2 shop, 3 withdrawal, 4 crazy cash.
  HudRoundButton(hud, "SettingsButton", 0, PopupArt::Get().gear, [] {
    if (Navigation::Instance) Navigation::Instance->OpenSettingsPopup();
  });
  HudRoundButton(hud, "PhonePrizeButton", 1, PopupArt::Get().phone, [] {
    if (Navigation::Instance) Navigation::Instance->OpeniPhonePopup();
  });
  Button* shop = HudRoundButton(hud, "ShopButton", 2, art.knives[0], [] {
    if (Navigation::Instance) Navigation::Instance->OpenShopPopup();
  });
  // A knife stands on the button's diagonal, as in the shop's cells.
  if (SceneObject* knife = shop->Object().Find("Icon")) {
    RectTransform::Of(*knife)->sizeDelta = {24, 96};
    knife->transform.localRotation = -45;
  }
  // The cash-out pages: a PayPal note for the withdrawal page, a Cash note for the crazy-cash card.
  for (Button* b : {HudRoundButton(hud, "WithdrawButton", 3, art.paypalNote, [] {
                      if (Navigation::Instance) Navigation::Instance->OpenWithDraw();
                    }),
                    HudRoundButton(hud, "CrazyCashButton", 4, art.cashNote, [] {
                      if (Navigation::Instance) Navigation::Instance->OpenCrazy();
                    })})
    if (SceneObject* note = b->Object().Find("Icon")) RectTransform::Of(*note)->sizeDelta = {84, 50};

  // Effects layer: floating notes are made here, over the world.
  SceneObject* effects = ui::Stretch(hud, "Effects");
  gh.effectParent = effects;
  const Sprite note = art.paypalNote;
  const Sprite pill = art.panel;
  gh.moneyEffectObj = Prefab{"FloatingNote", [note, pill](SceneObject& o) {
                               ui::Place(o, {0, 0}, {0, 0}, {150, 80});
                               ui::AddImage(o, note)->preserveAspect = true;
                               SceneObject* label = ui::Node(&o, "Amount", {0.5f, 1}, {0, 34}, {250, 66});
                               // A dark pill under the gold amount, so it reads over the pale wood too.
                               ui::AddImage(*label, pill, Color::RGB8(28, 18, 60, 200), true);
                               ui::AddText(*label, "", 48, TextAlignment::MiddleCenter, ui::GOLD);
                             }};

  // The boss announcement: a strip over the target that sweeps across as stage 5 starts.
  SceneObject* banner = ui::Node(hud, "BossBanner", {0.5f, 0.5f}, {0, BOSS_BANNER_Y}, {1000, 200});
  ui::AddImage(*banner, art.panel, Color::RGB8(150, 16, 40, 235), true);
  SceneObject* bannerText = ui::Node(banner, "Text", {0.5f, 0.5f}, {0, 4}, {960, 160});
  ui::AddText(*bannerText, BOSS_FIGHT_TEXT, 112, TextAlignment::MiddleCenter, ui::GOLD);
  gh.bossBanner = banner->AddComponent<StageBanner>();
  banner->SetActive(false);

  // How to throw, between the knife in hand and the target, until the first throw of an install.
  SceneObject* hint = ui::Node(hud, "ThrowHint", {0.5f, 0}, {0, 455}, {600, 80});
  ui::AddText(*hint, TAP_TO_THROW_TEXT, 56);
  gh.throwHint = hint;
  hint->SetActive(false);

  // Full-screen red flash of a failed throw.
  SceneObject* damage = ui::Stretch(hud, "DamageFlash");
  gh.damageImage = ui::AddImage(*damage, DamageVignette(), Color::RGB8(230, 40, 60, 0));
  damage->SetActive(false);
}
