#include <algorithm>
#include <iterator>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Dagger.h"
#include "game/core/GameHandler.h"
#include "game/core/RotateTarget.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/WorldKit.h"
#include "scene/art/GameArt.h"

namespace {
constexpr Vec2 TARGET_CENTRE{0, 0.5f};  // low enough that knives stuck at its top stay under the HUD
constexpr float THROW_DISTANCE = 4.5f;  // from the knife in hand to the target's centre
constexpr float TARGET_RADIUS = GameArt::TARGET_RADIUS / GameArt::PIXELS_PER_UNIT;  // 1.25
constexpr float KNIFE_TIP = GameArt::KNIFE_TIP_ABOVE_PIVOT / GameArt::PIXELS_PER_UNIT;
constexpr float KNIFE_EMBED = 0.16f;  // how deep a stuck blade sits in the wood
// Collider from the handle's end to just below the tip, so the tip sinks in before contact.
constexpr Vec2 KNIFE_BOX{0.16f, 1.22f};
constexpr Vec2 KNIFE_BOX_OFFSET{0, KNIFE_TIP - KNIFE_EMBED - KNIFE_BOX.y * 0.5f};
constexpr int LAYER_STUCK = 8;
constexpr int KNIFE_SORT = -1;  // behind the disc, so the embedded tip is hidden in the wood

using world::AddSprite;

void AddKnifeBody(SceneObject& o, BodyType type) {
  auto* rb = o.AddComponent<Rigidbody2D>();
  rb->SetBodyType(type);
  rb->SetGravityScale(0);
  rb->SetMass(1);
  auto* box = o.AddComponent<BoxCollider2D>();
  box->size = KNIFE_BOX;
  box->offset = KNIFE_BOX_OFFSET;
}

ParticleBurst Burst(int count, const Sprite& s, Color a, Color b, float speedMin, float speedMax, float size) {
  ParticleBurst p;
  p.count = count;
  p.sprite = s;
  p.colorStart = a;
  p.colorEnd = b;
  p.speedMin = speedMin;
  p.speedMax = speedMax;
  p.sizeStart = size;
  p.sizeEnd = size * 0.3f;
  p.lifetimeMin = 0.35f;
  p.lifetimeMax = 0.7f;
  p.gravity = 6;
  p.spinMin = -360;
  p.spinMax = 360;
  return p;
}

Prefab NoteBurst(const char* name, const Sprite& spark, Color c) {
  return Prefab{name, [spark, c](SceneObject& root) {
                  auto* ps = root.AddComponent<ParticleSystem>();
                  ps->bursts.push_back(Burst(18, spark, c, Color{c.r, c.g, c.b, 0}, 1.5f, 4.f, 0.16f));
                  ps->sortingOrder = 5;
                  ps->stopAction = ParticleSystem::StopAction::Destroy;
                }};
}
}  // namespace

void BuildGameWorld(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  GameHandler& gh = *parts.handler;
  SceneObject* root = parts.gameRoot;

  // Stuck knives never push each other, so a breaking target's knives fall freely.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetLayerCollision(LAYER_STUCK, LAYER_STUCK, false);

  SceneObject* camObj = root->CreateChild("Main Camera");
  camObj->transform.localPosition = {0, 0, -10};
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 5;
  cam->backgroundColor = Color::RGB8(28, 18, 64);

  SceneObject* bg = root->CreateChild("Background");
  auto* bgr = AddSprite(*bg, art.background, -100);
  Vec2 bgSize = bgr->SizeInWorldUnits();
  if (bgSize.x > 0 && bgSize.y > 0) {
    float s = std::max(6.2f / bgSize.x, 10.6f / bgSize.y);  // covers any portrait screen
    bg->transform.localScale = {s, s, 1};
  }

  SceneObject* targetRoot = root->CreateChild("TargetRoot");
  targetRoot->transform.localPosition = {TARGET_CENTRE.x, TARGET_CENTRE.y, 0};
  SceneObject* targetObj = targetRoot->CreateChild("Target");
  targetObj->tag = "Stick";
  gh.target.mainSprite = AddSprite(*targetObj, art.wood.whole, 0);
  auto* targetBody = targetObj->AddComponent<Rigidbody2D>();
  targetBody->SetBodyType(BodyType::Kinematic);  // turned by tweens, pushes nothing
  auto* circle = targetObj->AddComponent<CircleCollider2D>();
  circle->radius = TARGET_RADIUS - 0.02f;
  gh.target.mainCollider = circle;
  auto* rotate = targetObj->AddComponent<RotateTarget>();
  gh.rotateTarget = rotate;
  rotate->randomRotations = {90, 135, 180, 225, 270, 320};
  // The turn's ease for each level of five stages, up to the sheet's last bound (60 cleared stages),
  // each a little harder to time a throw against than the one before (bench/difficulty_bench); a
  // new band of the sheet starts on an easier one. Past the table the last ease stays.
  constexpr Ease EASE_BY_LEVEL[] = {Ease::InOutSine, Ease::OutSine,    Ease::OutQuad,   Ease::Linear,
                                    Ease::InQuad,    Ease::Linear,     Ease::InOutQuad, Ease::InQuad,
                                    Ease::InCubic,   Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart};
  for (int level = 0; level < 5 * int(std::size(EASE_BY_LEVEL)); ++level) {
    LevelSettings ls;
    ls.ease = {EASE_BY_LEVEL[level / 5]};
    rotate->levelSettings.push_back(ls);
  }
  // The later bands (levels 13, 21, 31 and 41 on, to the sheet's last bound of 300 stages) climb the
  // same way from a moderate ease to the hardest.
  constexpr Ease LATER_EASES[] = {Ease::InQuad, Ease::InOutQuad, Ease::InCubic, Ease::InOutCubic, Ease::InQuart,
                                  Ease::OutQuart};
  constexpr int LATER_BANDS[] = {12, 20, 30, 40, 60};  // first level (from 0) of each, then the end
  for (size_t b = 0; b + 1 < std::size(LATER_BANDS); ++b)
    for (int level = LATER_BANDS[b]; level < LATER_BANDS[b + 1]; ++level)
      for (int stage = 0; stage < 5; ++stage) {
        LevelSettings ls;
        ls.ease = {LATER_EASES[std::min<size_t>(size_t(level - LATER_BANDS[b]), std::size(LATER_EASES) - 1)]};
        rotate->levelSettings.push_back(ls);
      }

  // Obstacle knives: each rests at its anchor's origin, blade pointing into the centre.
  // The first four serve the stages of a level; the rest the later bands of the sheet. None sits
  // at the bottom (270), where a throw meets a target at rest.
  const float obstacleAngles[] = {90, 215, 330, 20, 150, 120, 55, 185};
  for (int i = 0; i < int(std::size(obstacleAngles)); ++i) {
    float a = obstacleAngles[i];
    SceneObject* anchor = targetObj->CreateChild("KnifeAnchor" + std::to_string(i));
    float dist = TARGET_RADIUS - KNIFE_EMBED + KNIFE_TIP;
    anchor->transform.localPosition = {dist * std::cos(a * math::DEG2RAD), dist * std::sin(a * math::DEG2RAD), 0};
    anchor->transform.localRotation = a + 90;
    SceneObject* k = anchor->CreateChild("ObstacleKnife");
    k->tag = "Knife";
    k->layer = LAYER_STUCK;
    AddSprite(*k, art.knives[size_t(7 + i) % art.knives.size()], KNIFE_SORT);
    AddKnifeBody(*k, BodyType::Kinematic);
    gh.target.knives.push_back(k->GetComponent<Rigidbody2D>());
    k->SetActive(false);
  }

  // Notes sit just outside the rim; their triggers are deep enough for one step of a knife's flight.
  auto addNote = [&](const char* name, const char* tag, const Sprite& s, float angle) {
    SceneObject* n = targetObj->CreateChild(name);
    n->tag = tag;
    float d = TARGET_RADIUS + 0.18f;
    n->transform.localPosition = {d * std::cos(angle * math::DEG2RAD), d * std::sin(angle * math::DEG2RAD), 0};
    n->transform.localRotation = angle + 90;
    n->transform.localScale = {0.55f, 0.55f, 1};
    AddSprite(*n, s, 1);
    auto* trig = n->AddComponent<BoxCollider2D>();
    trig->isTrigger = true;
    trig->size = {1.0f, 1.4f};
    n->SetActive(false);
    return n;
  };
  const float cashAngles[] = {0, 120, 240}, ppAngles[] = {60, 180, 300};
  for (int i = 0; i < 3; ++i) {
    gh.cashChips.push_back(addNote(("CashNote" + std::to_string(i)).c_str(), "CashNote", art.cashNote, cashAngles[i]));
    gh.ppChips.push_back(addNote(("PaypalNote" + std::to_string(i)).c_str(), "PaypalNote", art.paypalNote, ppAngles[i]));
  }

  SceneObject* flash = targetObj->CreateChild("HitFlash");
  float flashScale = 2 * TARGET_RADIUS / std::max(0.01f, art.circle->rect.w / art.circle->pixelsPerUnit);
  flash->transform.localScale = {flashScale, flashScale, 1};
  gh.hitEffectImg = AddSprite(*flash, art.circle, 2, Color{1, 0.95f, 0.8f, 0});

  for (int i = 0; i < 4; ++i) {
    SceneObject* p = targetObj->CreateChild("Piece" + std::to_string(i));
    AddSprite(*p, art.wood.pieces[size_t(i)], 0);
    auto* rb = p->AddComponent<Rigidbody2D>();
    rb->SetBodyType(BodyType::Kinematic);
    rb->SetGravityScale(1.6f);
    rb->SetMass(3);
    gh.target.pieces.push_back(rb);
    p->SetActive(false);
  }

  gh.noteSprite = art.cashNote;
  gh.paypalNoteSp = art.paypalNote;
  gh.cashNoteSp = art.cashNote;
  gh.fragmentSp = art.phoneFragment;
  gh.fallForce = 520;
  gh.fallRotation = 150;

  gh.woodSprites = {{art.wood.pieces.begin(), art.wood.pieces.end()}, art.wood.whole};
  for (auto& b : art.bosses) gh.bossSprites.push_back({{b.pieces.begin(), b.pieces.end()}, b.whole});

  // Wood chips where every knife lands.
  SceneObject* hit = root->CreateChild("HitEffect");
  hit->transform.localPosition = {TARGET_CENTRE.x, TARGET_CENTRE.y - TARGET_RADIUS, 0};
  auto* hitPs = hit->AddComponent<ParticleSystem>();
  hitPs->playOnAwake = false;
  hitPs->sortingOrder = 4;
  ParticleBurst chips = Burst(10, art.woodChip, Color::RGB8(236, 190, 130), Color::RGB8(160, 105, 60, 0), 1.f, 3.f, 0.14f);
  chips.angle = -90;
  chips.spread = 140;
  hitPs->bursts.push_back(chips);
  gh.hitEffect = hitPs;
  gh.ppBreak = NoteBurst("PaypalBreak", art.spark, Color::RGB8(110, 235, 150));
  gh.cashBreak = NoteBurst("CashBreak", art.spark, Color::RGB8(255, 210, 90));

  // The knife template: every new knife copies its sprite (the chosen skin).
  SceneObject* holder = root->CreateChild("KnifeHolder");
  // As far below the target as ever, so a throw takes as long to land as it always has.
  holder->transform.localPosition = {0, TARGET_CENTRE.y - THROW_DISTANCE, 0};
  gh.knifeParent = holder;
  SceneObject* templ = root->CreateChild("KnifeTemplate");
  templ->SetActive(false);
  gh.knivesRenderer = AddSprite(*templ, art.knives[0], KNIFE_SORT);
  gh.knifeSprites.assign(art.knives.begin(), art.knives.end());
  Ref<SpriteRenderer> templRenderer = gh.knivesRenderer;
  gh.knifePrefab = Prefab{"Knife", [templRenderer](SceneObject& k) {
                            k.tag = "Knife";
                            AddSprite(k, templRenderer ? templRenderer->sprite : Sprite{}, KNIFE_SORT);
                            AddKnifeBody(k, BodyType::Dynamic);
                            auto* rb = k.GetComponent<Rigidbody2D>();
                            rb->SetContinuous(true);
                            rb->SetConstraints(BodyConstraints::FreezeRotation);
                            k.AddComponent<Dagger>();
                          }};
}
