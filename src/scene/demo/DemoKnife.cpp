/*
 * Carries a knife through its states: Launch acts only on a Ready one, and only a Flying one
 * reports contacts or leaving the view to the controller. StickInto and Fall end the flight by
 * changing the state and reconfiguring the body. A dropped or lost knife destroys its own object.
 */
#include "scene/demo/DemoKnife.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "scene/demo/DemoController.h"

namespace {
constexpr int ORDER_FLYING = 20;
constexpr int ORDER_STUCK = 5;  // behind the target, so the buried tip is hidden
constexpr float EMBED = 0.24f;  // metres of blade inside the target
constexpr float OUT_OF_VIEW = 8;  // metres from the centre: a knife past this has missed everything
}  // namespace

Prefab DemoKnife::MakePrefab(Vec2 position, const Sprite& skin) {
  // Position and skin are captured by value, so the prefab can be instantiated after the caller's
  // variables are gone.
  return Prefab{"Knife", [position, skin](SceneObject& root) {
                  root.tag = "Knife";
                  root.transform.localPosition = Vec3(position);
                  auto* sr = root.AddComponent<SpriteRenderer>();
                  sr->sprite = skin;
                  sr->sortingOrder = ORDER_FLYING;
                  auto* rb = root.AddComponent<Rigidbody2D>();
                  rb->SetGravityScale(0);
                  rb->SetContinuous(true);  // fast enough to cross the note within one step
                  rb->SetConstraints(BodyConstraints::FreezeRotation);
                  rb->SetMass(0.2f);
                  auto* box = root.AddComponent<BoxCollider2D>();
                  // Slightly shorter than the knife: 2 * 0.72 - 0.04 = 1.40 m.
                  box->size = {0.16f, 2 * HALF_LENGTH - 0.04f};
                  box->bounciness = 0.2f;
                  root.AddComponent<DemoKnife>();
                }};
}

void DemoKnife::SetSkin(const Sprite& skin) {
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite = skin;
}

void DemoKnife::Launch(float speed) {
  if (state_ != State::Ready) return;
  state_ = State::Flying;
  // Otherwise the slide tween would keep writing the height while the body flies.
  Tweens::KillTweensOf(transform());  // the slide into the hand stops where it is
  if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetVelocity({0, speed});
}

void DemoKnife::StickInto(SceneObject& target, Vec2 centre, float radius) {
  state_ = State::Stuck;
  auto* rb = GetComponent<Rigidbody2D>();
  if (rb) {
    rb->SetVelocity({});
    rb->SetBodyType(BodyType::Kinematic);  // kinematic: the knife must turn with the target, not fall
  }
  transform().SetRotation(0);
  // For a radius of 1 the pivot sits 1 + 0.72 - 0.24 = 1.48 m below the centre, which puts the tip
  // at 0.76, or 0.24 m inside the rim. The pose is set in world space, so this comes before
  // parenting.
  transform().SetPosition(Vec3(centre.x, centre.y - (radius + HALF_LENGTH - EMBED), 0));
  Object().SetParent(&target, true);
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->sortingOrder = ORDER_STUCK;
}

void DemoKnife::Fall(Vec2 velocity, float spin) {
  if (state_ == State::Falling) return;
  state_ = State::Falling;
  // Detached first, so a stuck knife stops turning with the target and the velocity below acts on
  // a free body.
  Object().SetParent(nullptr, true);
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (auto* rb = GetComponent<Rigidbody2D>()) {
    rb->SetBodyType(BodyType::Dynamic);
    rb->SetConstraints(BodyConstraints::None);
    rb->SetGravityScale(2.5f);
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(spin);
  }
  if (auto* sr = GetComponent<SpriteRenderer>()) {
    sr->sortingOrder = ORDER_FLYING;
    Tweens::Fade(*sr, 0, FALL_LIFETIME).SetEase(Ease::InQuad);
  }
  // The delay equals the fade time, so the object goes just as it becomes invisible.
  Object().scene->Destroy(&Object(), FALL_LIFETIME);
}

void DemoKnife::OnCollisionEnter2D(const Collision2D& c) {
  // Once stuck or falling, further contacts from the same throw are ignored, so one knife is not
  // counted twice.
  if (state_ != State::Flying) return;
  if (controller) controller->OnKnifeHit(*this, c);
}

void DemoKnife::Update() {
  if (state_ != State::Flying) return;
  // Measured from the world origin, not from the hand.
  if (transform().Position().XY().Length() > OUT_OF_VIEW) {
    if (controller) controller->OnKnifeLost(*this);
    // Leaving Flying keeps the loss from being reported again.
    state_ = State::Falling;
    Object().scene->Destroy(&Object());
  }
}
