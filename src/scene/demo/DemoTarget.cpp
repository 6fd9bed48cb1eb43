/*
 * Runs the cycle of a target that turns, collects knives, breaks and grows back. TakeKnife fixes a
 * knife to the face and counts it; the knife that fills the count calls Break, which throws the
 * pieces, drops the knives and schedules Rebuild. Rebuild shows the next look and clears broken_
 * only when its growth tween ends, so IsBroken() stays true through the whole gap.
 */
#include "scene/demo/DemoTarget.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "scene/demo/DemoKnife.h"

namespace {
constexpr float PIECE_LIFETIME = 1.3f;
constexpr float PIECE_SPEED = 4.5f;
constexpr int ORDER_PIECES = 12;
}  // namespace

void DemoTarget::Start() { SetSpin(spin_); }

// The tweens are relative, so a new spin starts from the angle the last one left. The old endless
// tween has to go first, or two would turn the same transform.
void DemoTarget::SetSpin(Spin spin) {
  spin_ = spin;
  spinTween_.Kill();
  Transform& t = transform();
  switch (spin) {
    case Spin::Calm:
      // Incremental loops carry on from the last end angle: 360 degrees in 6 s is a steady 60
      // degrees per second, clockwise.
      spinTween_ = Tweens::RotateLocal(t, -360, 6).SetRelative().SetEase(Ease::Linear).SetLoops(Tween::ENDLESS,
                                                                                                LoopType::Incremental);
      break;
    case Spin::Brisk:
      spinTween_ = Tweens::RotateLocal(t, -360, 2.4f).SetRelative().SetEase(Ease::Linear).SetLoops(
          Tween::ENDLESS, LoopType::Incremental);
      break;
    case Spin::Wild:
      // Swings one way and back, easing at each end, so the knives never land evenly.
      spinTween_ = Tweens::RotateLocal(t, 300, 1.3f).SetRelative().SetEase(Ease::InOutSine).SetLoops(
          Tween::ENDLESS, LoopType::Yoyo);
      break;
  }
}

bool DemoTarget::TakeKnife(DemoKnife& knife, Vec2 point) {
  Vec2 centre = transform().Position().XY();
  knife.StickInto(face->Object(), centre, radius);  // on the face, so they jolt with each hit
  stuck_.push_back(Ref<DemoKnife>(&knife));
  if (chips) {
    chips->transform().SetPosition(Vec3(point));
    chips->Play();
  }
  // Finishing a running jolt puts the face back at rest; a punch begun midway would take the
  // shifted place as its base.
  Tweens::CompleteTweensOf(face->transform());
  Tweens::PunchPosition(face->transform(), {0, 0.12f, 0}, 0.2f, 8, 0.5f);
  if (int(stuck_.size()) < knivesToBreak) return false;
  Break();
  return true;
}

void DemoTarget::Break() {
  broken_ = true;
  const TargetArt& art = looks[size_t(look_)];
  Vec2 centre = transform().Position().XY();
  float turn = transform().Rotation();
  for (size_t i = 0; i < art.pieces.size(); ++i) {
    SceneObject* piece = Object().scene->CreateObject("Piece" + std::to_string(i));
    piece->transform.SetPosition(Vec3(centre));
    piece->transform.SetRotation(turn);
    auto* sr = piece->AddComponent<SpriteRenderer>();
    sr->sprite = art.pieces[i];
    sr->sortingOrder = ORDER_PIECES;
    auto* rb = piece->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(2);
    // Pieces go counter-clockwise from the right-top quarter: each flies out along its own diagonal.
    Vec2 out = math::Rotate({1, 0}, turn + 45 + 90 * float(i));
    // With the target unturned, piece 0 leaves at 45 degrees: 4.5 along the diagonal is (3.18,
    // 3.18), and the lift makes it (3.18, 5.18).
    rb->SetVelocity(out * PIECE_SPEED + Vec2{0, 2});
    rb->SetAngularVelocity(i % 2 ? 160.f : -160.f);
    Tweens::Fade(*sr, 0, PIECE_LIFETIME).SetEase(Ease::InCubic);
    Object().scene->Destroy(piece, PIECE_LIFETIME);
  }
  for (auto& k : stuck_) {
    if (!k) continue;
    Vec2 away = k->transform().Position().XY() - centre;
    float len = away.Length();
    // A knife at the very centre has no direction to normalise, so it goes straight down.
    Vec2 dir = len > 1e-4f ? away / len : Vec2{0, -1};
    k->Fall(dir * 5.f + Vec2{0, 3}, Random::Range(-540.f, 540.f));
  }
  stuck_.clear();
  if (dust) {
    dust->transform().SetPosition(Vec3(centre));
    dust->Play();
  }
  face->SetEnabled(false);
  if (circle) circle->SetEnabled(false);
  Invoke(&DemoTarget::Rebuild, rebuildDelay);
}

void DemoTarget::Rebuild() {
  // Wraps round: with four looks, 3 is followed by 0. The list must not be empty, or this divides
  // by zero.
  look_ = (look_ + 1) % int(looks.size());
  face->sprite = looks[size_t(look_)].whole;
  face->SetEnabled(true);
  if (circle) circle->SetEnabled(true);
  Transform& ft = face->transform();
  ft.localScale = {0.2f, 0.2f, 1};
  Ref<DemoTarget> self(this);
  Tweens::Scale(ft, 1.f, 0.45f).SetEase(Ease::OutBack).OnComplete([self] {
    if (!self) return;
    // Cleared before the callback, so a listener already sees a whole target.
    self->broken_ = false;
    if (self->onRebuilt) self->onRebuilt();
  });
}
