/*
 * Builds the play field: the camera, the gradient backdrop, the turning target and the note, and
 * hands the controller its camera, target, knife values and coin. Knife, note and target share x
 * 0, so a knife launched straight up from y -0.85 meets the note at 0.5 before the target at 2.35.
 * Sorting orders stack the pictures: backdrop -100, twinkles -90, halo 0, target 10, note 15 and
 * particles 30.
 */
#include "scene/demo/DemoWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "scene/kit/WorldKit.h"
#include "scene/art/GameArt.h"
#include "scene/demo/DemoArt.h"
#include "scene/demo/DemoController.h"
#include "scene/demo/DemoNote.h"
#include "scene/demo/DemoStyle.h"
#include "scene/demo/DemoTarget.h"

namespace {
using world::AddSprite;

// An event, not the scene start, sets these off: playOnAwake is off, so the system waits until its
// owner plays it.
ParticleSystem* AddBursts(SceneObject& parent, const char* name, std::vector<ParticleBurst> bursts) {
  SceneObject* obj = parent.CreateChild(name);
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->sortingOrder = 30;
  ps->bursts = std::move(bursts);
  return ps;
}

// Particles shrink to nothing unless the caller sets another sizeEnd. Speeds, lifetimes and other
// fields not set here keep ParticleBurst's defaults until the caller changes them.
ParticleBurst Burst(int count, const Sprite& sprite, Color from, Color to, float size) {
  ParticleBurst b;
  b.count = count;
  b.sprite = sprite;
  b.colorStart = from;
  b.colorEnd = to;
  b.sizeStart = size;
  b.sizeEnd = 0;
  return b;
}

void BuildBackdrop(Scene& scene, const GameArt& art) {
  // The gradient is a small picture: stretch it past the view, with room for camera shakes. Only
  // the part above the panel is drawn; the camera clears the rest in the colour where it ends.
  const DemoArt& demo = DemoArt::Get();
  SceneObject* bg = scene.CreateObject("Background");
  AddSprite(*bg, demo.backdrop, -100);
  const float over = 1.06f;
  Vec2 view{REFERENCE_WIDTH / REFERENCE_HEIGHT * 2 * DemoStyle::ORTHO_SIZE, 2 * DemoStyle::ORTHO_SIZE};
  // The scale is worked out from the uncropped background, not from the cropped backdrop, so that
  // the crop keeps the place and proportions it has in the full gradient.
  Vec2 full{art.background->rect.w / art.background->pixelsPerUnit,
            art.background->rect.h / art.background->pixelsPerUnit};
  bg->transform.localScale = {view.x / full.x * over, view.y / full.y * over, 1};
  // The backdrop hangs from its top edge at 6.4 * 1.06 = 6.784, which is 0.384 above the view. The
  // full picture would be 13.568 high; 0.7 of it ends near y -2.71, below the panel's top edge at
  // about -1.84, so the seam stays hidden.
  bg->transform.localPosition = {0, DemoStyle::ORTHO_SIZE * over, 0};

  // A few slow twinkles above the target give the backdrop some depth.
  const Vec2 stars[] = {{-2.3f, 4.1f}, {2.5f, 3.6f}, {-2.7f, 1.2f}, {2.2f, 0.6f}, {-1.6f, 5.6f}, {1.4f, 5.3f}};
  for (size_t i = 0; i < std::size(stars); ++i) {
    SceneObject* s = scene.CreateObject("Twinkle" + std::to_string(i));
    s->transform.localPosition = Vec3(stars[i]);
    float scale = 0.8f + 0.25f * float(i % 3);
    s->transform.localScale = {scale, scale, 1};
    SpriteRenderer* sr = AddSprite(*s, art.spark, -90, Color(1, 1, 1, 0.15f));
    // Each star swings between 0.15 and 0.75 opacity at its own pace, from 1.4 to 2.9 seconds one
    // way, so they drift out of step instead of blinking together.
    Tweens::Fade(*sr, 0.75f, 1.4f + 0.3f * float(i)).SetEase(Ease::InOutSine).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
  }
}

void BuildTarget(Scene& scene, const GameArt& art, DemoController& controller) {
  // The halo is an object of its own, not a child, so it stays still while the target turns.
  SceneObject* halo = scene.CreateObject("TargetHalo");
  halo->transform.localPosition = Vec3(DemoStyle::TARGET_POS);
  halo->transform.localScale = {2.45f, 2.45f, 1};
  AddSprite(*halo, DemoArt::Get().halo, 0);

  SceneObject* obj = scene.CreateObject("Target");
  obj->tag = "Target";
  obj->transform.localPosition = Vec3(DemoStyle::TARGET_POS);
  auto* rb = obj->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Kinematic);  // kinematic: the tween turns it, contacts never push it
  auto* circle = obj->AddComponent<CircleCollider2D>();
  circle->radius = GameArt::TARGET_RADIUS / GameArt::PIXELS_PER_UNIT;
  auto* target = obj->AddComponent<DemoTarget>();
  target->radius = circle->radius;
  // Look 0 must stay the plain wood, since IsBoss counts every higher index as a boss.
  target->looks = {art.wood, art.bosses[0], art.bosses[1], art.bosses[2]};
  target->circle = circle;
  SceneObject* face = obj->CreateChild("Face");
  target->face = AddSprite(*face, art.wood.whole, 10);

  ParticleBurst chips = Burst(12, art.woodChip, Color::White(), Color(1, 1, 1, 0), 0.2f);
  chips.angle = -90;
  chips.spread = 140;
  chips.speedMin = 1.5f;
  chips.speedMax = 4;
  chips.gravity = 9;
  chips.lifetimeMin = 0.45f;
  chips.lifetimeMax = 0.8f;
  // Chips keep more than half their size, going from 0.2 to 0.12, and disappear through the zero
  // alpha of their end colour instead.
  chips.sizeEnd = 0.12f;
  chips.spinMin = -720;
  chips.spinMax = 720;
  ParticleBurst glints = Burst(6, art.spark, DemoStyle::GOLD, Color(1, 0.9f, 0.6f, 0), 0.3f);
  glints.speedMin = 0.5f;
  glints.speedMax = 1.8f;
  glints.lifetimeMin = 0.2f;
  glints.lifetimeMax = 0.4f;
  // The bursts hang on the scene root because a child of the target would turn with it.
  target->chips = AddBursts(scene.Root(), "HitChips", {chips, glints});

  ParticleBurst dust = Burst(26, art.particleDot, Color::RGB8(255, 232, 190), Color::RGB8(255, 200, 140, 0), 0.36f);
  dust.radius = 0.9f;
  dust.speedMin = 1.5f;
  dust.speedMax = 4.5f;
  dust.lifetimeMin = 0.5f;
  dust.lifetimeMax = 1;
  ParticleBurst stars = Burst(14, art.spark, DemoStyle::GOLD, Color(1, 1, 1, 0), 0.45f);
  stars.speedMin = 2;
  stars.speedMax = 5;
  stars.lifetimeMin = 0.4f;
  stars.lifetimeMax = 0.8f;
  stars.spinMin = -360;
  stars.spinMax = 360;
  target->dust = AddBursts(scene.Root(), "BreakDust", {dust, stars});
  controller.target = target;
}

void BuildNote(Scene& scene, const GameArt& art, DemoController& controller) {
  SceneObject* obj = scene.CreateObject("Note");
  obj->tag = "Note";
  obj->transform.localPosition = Vec3(DemoStyle::NOTE_POS);
  auto* box = obj->AddComponent<BoxCollider2D>();
  box->isTrigger = true;
  // Pixels divided by pixels per unit give world units, so the trigger covers the drawn note. The
  // box is measured from the first look only and serves both.
  box->size = {art.paypalNote->rect.w / art.paypalNote->pixelsPerUnit,
               art.paypalNote->rect.h / art.paypalNote->pixelsPerUnit};
  auto* note = obj->AddComponent<DemoNote>();
  note->controller = &controller;
  note->trigger = box;
  note->looks = {art.paypalNote, art.cashNote};
  SceneObject* face = obj->CreateChild("Face");
  note->face = AddSprite(*face, art.paypalNote, 15);

  ParticleBurst sparks = Burst(16, art.spark, DemoStyle::GOLD, Color(1, 0.95f, 0.7f, 0), 0.34f);
  sparks.speedMin = 1.5f;
  sparks.speedMax = 3.8f;
  sparks.lifetimeMin = 0.35f;
  sparks.lifetimeMax = 0.7f;
  sparks.spinMin = -400;
  sparks.spinMax = 400;
  ParticleBurst dots = Burst(12, art.particleDot, DemoStyle::GREEN, Color(0.5f, 1, 0.5f, 0), 0.2f);
  dots.speedMin = 1;
  dots.speedMax = 2.6f;
  dots.gravity = 3;
  dots.lifetimeMin = 0.5f;
  dots.lifetimeMax = 0.9f;
  dots.radius = 0.3f;
  note->burst = AddBursts(*obj, "Burst", {sparks, dots});
}
}  // namespace

void DemoWorld::Build(Scene& scene, DemoController& controller) {
  const GameArt& art = GameArt::Get();
  SceneObject* cam = scene.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = DemoStyle::ORTHO_SIZE;
  camera->backgroundColor = DemoArt::Get().backdropBelow;
  controller.camera = camera;

  BuildBackdrop(scene, art);
  BuildTarget(scene, art, controller);
  BuildNote(scene, art, controller);
  controller.knifePosition = DemoStyle::KNIFE_POS;
  controller.knifeSpeed = DemoStyle::KNIFE_SPEED;
  controller.coin = art.coin;
}
