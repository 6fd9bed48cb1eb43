#include "scene/StageCelebrationBuilder.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "game/core/StageCelebration.h"
#include "scene/art/GameArt.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/popups/PopupArt.h"
#include "scene/sounds/GameSounds.h"

namespace {
// English until the translation table exists.
constexpr const char* STAGE_CLEAR_TEXT = "Stage clear";
// English until the translation table exists.
constexpr const char* BOSS_DEFEATED_TEXT = "Boss defeated";
// Canvas units above the centre: over the broken target, below the column of round HUD buttons.
constexpr float CENTRE_Y = -40;
constexpr Color STAGE_RIBBON = Color::RGB8(40, 30, 92, 235);  // the HUD's pills
constexpr Color BOSS_RIBBON = Color::RGB8(150, 16, 40, 240);  // the boss banner's red
constexpr Color CONFETTI[] = {ui::GOLD, ui::GREEN, Color::RGB8(255, 110, 150), Color::RGB8(110, 190, 255)};

// A title that shrinks to its box, so every language's words fit the moment.
void FitTitle(SceneObject* label, float size) {
  for (Text* t : label->GetComponentsInChildren<Text>(true)) {
    t->bestFit = true;
    t->maxSize = size;
    t->minSize = size * 0.5f;
  }
}

ParticleBurst Sparks(const Sprite& spark, int count, float speedMax, float size) {
  ParticleBurst b;
  b.count = count;
  b.sprite = spark;
  b.colorStart = ui::GOLD;
  b.colorEnd = Color{ui::GREEN.r, ui::GREEN.g, ui::GREEN.b, 0};
  b.speedMin = speedMax * 0.35f;
  b.speedMax = speedMax;
  b.lifetimeMin = 0.5f;
  b.lifetimeMax = 1.0f;
  b.sizeStart = size;
  b.sizeEnd = size * 0.25f;
  b.gravity = 900;
  b.spinMin = -360;
  b.spinMax = 360;
  b.radius = 60;
  return b;
}

// Paper squares of the four colours thrown up and over, tumbling as they fall.
void AddConfetti(ParticleSystem& ps, const Sprite& square, int eachColour, float speedMax, float delay) {
  for (Color c : CONFETTI) {
    ParticleBurst b;
    b.count = eachColour;
    b.delay = delay;
    b.sprite = square;
    b.colorStart = c;
    b.colorEnd = Color{c.r, c.g, c.b, 0};
    b.angle = 90;
    b.spread = 150;
    b.speedMin = speedMax * 0.4f;
    b.speedMax = speedMax;
    b.lifetimeMin = 0.8f;
    b.lifetimeMax = 1.3f;
    b.sizeStart = 24;
    b.sizeEnd = 16;
    b.gravity = 1100;
    b.spinMin = -540;
    b.spinMax = 540;
    b.radius = 40;
    ps.bursts.push_back(b);
  }
}

Ref<ParticleSystem> Burst(SceneObject* parent, const std::string& name) {
  auto* ps = ui::Node(parent, name, ui::CENTRE, {0, 0}, {10, 10})->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  return ps;
}

// White light fading out from the middle, to tint.
Sprite SoftGlow() {
  constexpr int N = 96;
  auto img = std::make_shared<PixelImage>(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
      float a = math::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
      img->At(x, y) = PixelImage::Pack({1, 1, 1, a * a});
    }
  return MakeSprite("celebration-glow", img);
}

// Gold light behind a title, wider than it is tall.
SceneObject* Glow(SceneObject* root, const Sprite& light, Vec2 size, uint8_t alpha) {
  SceneObject* glow = ui::Node(root, "Glow", ui::CENTRE, {0, 0}, size);
  ui::AddImage(*glow, light, Color::RGB8(255, 204, 77, alpha));
  return glow;
}
}  // namespace

void BuildStageCelebration(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  SceneObject* layer = ui::Node(parts.hud, "Celebration", ui::CENTRE, {0, CENTRE_Y}, {1000, 400});
  layer->SetSiblingIndex(0);  // under everything the HUD shows, its glow included
  auto* c = layer->AddComponent<StageCelebration>();

  const Sprite light = SoftGlow();
  // A cleared stage: the words on a ribbon in the HUD's colour over a soft glow, sparks and confetti.
  SceneObject* stage = ui::Node(layer, "Stage", ui::CENTRE, {0, 0}, {1000, 400});
  c->stage.root = stage;
  c->stage.glow = Glow(stage, light, {1000, 560}, 170);
  SceneObject* stageTitle = ui::Node(stage, "Title", ui::CENTRE, {0, 0}, {780, 190});
  ui::AddImage(*stageTitle, art.panel, STAGE_RIBBON, true);
  SceneObject* stageWords =
      ui::MakeLabel(stageTitle, "Words", ui::CENTRE, {0, 6}, {700, 150}, STAGE_CLEAR_TEXT, {104, ui::GOLD}, true)
          ->Object()
          .Parent();
  FitTitle(stageWords, 104);
  c->stage.title = stageTitle;
  Ref<ParticleSystem> sparks = Burst(layer, "StageSparks");
  sparks->bursts.push_back(Sparks(art.spark, 40, 900, 46));
  Ref<ParticleSystem> confetti = Burst(layer, "StageConfetti");
  AddConfetti(*confetti, art.whitePixel, 9, 1000, 0.05f);
  c->stage.bursts = {sparks, confetti};
  c->stage.sound = parts.sounds->stageClear;
  c->stage.holdSeconds = 1.0f;
  stage->SetActive(false);

  // A beaten boss: the words on the boss banner's red ribbon between two stars, a wider glow, twice the
  // sparks and confetti in two waves, a flash and a shake of the world.
  SceneObject* boss = ui::Node(layer, "Boss", ui::CENTRE, {0, 0}, {1000, 400});
  c->boss.root = boss;
  c->boss.glow = Glow(boss, light, {1300, 800}, 210);
  SceneObject* bossTitle = ui::Node(boss, "Title", ui::CENTRE, {0, 0}, {1000, 230});
  ui::AddImage(*bossTitle, art.panel, BOSS_RIBBON, true);
  for (float side : {-1.f, 1.f})
    ui::MakePicture(bossTitle, side < 0 ? "StarLeft" : "StarRight", ui::CENTRE, {side * 430, 0}, {110, 110},
                    PopupArt::Get().star, ui::GOLD);
  SceneObject* words =
      ui::MakeLabel(bossTitle, "Words", ui::CENTRE, {0, 6}, {720, 170}, BOSS_DEFEATED_TEXT, {112, ui::GOLD}, true)
          ->Object()
          .Parent();
  FitTitle(words, 112);
  c->boss.title = bossTitle;
  Ref<ParticleSystem> bossSparks = Burst(layer, "BossSparks");
  bossSparks->bursts.push_back(Sparks(art.spark, 80, 1300, 56));
  ParticleBurst second = Sparks(art.spark, 40, 1000, 40);
  second.delay = 0.35f;
  bossSparks->bursts.push_back(second);
  Ref<ParticleSystem> bossConfetti = Burst(layer, "BossConfetti");
  AddConfetti(*bossConfetti, art.whitePixel, 16, 1300, 0.05f);
  AddConfetti(*bossConfetti, art.whitePixel, 10, 1100, 0.4f);
  c->boss.bursts = {bossSparks, bossConfetti};
  c->boss.sound = parts.sounds->bossDefeated;
  c->boss.holdSeconds = 1.05f;
  boss->SetActive(false);

  // The words over the sparks and confetti, so they read from the first frame.
  stage->SetAsLastSibling();
  boss->SetAsLastSibling();

  SceneObject* flash = ui::Stretch(parts.hud, "CelebrationFlash");
  c->flash = ui::AddImage(*flash, art.whitePixel, Color::RGB8(255, 240, 200, 0));
  flash->SetActive(false);
  c->shaken = parts.gameRoot->Find("Main Camera");
  parts.handler->celebration = c;
}
