/*
 * Bobs until a knife enters its trigger, then bursts, fades, tells the controller and schedules
 * Respawn, which brings it back in the next look. shown_ and the trigger switch off and on
 * together, so each appearance is collected once.
 */
#include "scene/demo/DemoNote.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "scene/demo/DemoController.h"

void DemoNote::Start() {
  if (face && !looks.empty()) face->sprite = looks[0];
  Transform& t = transform();
  Tweens::LocalMoveY(t, t.localPosition.y + bob, 0.9f).SetEase(Ease::InOutSine).SetLoops(Tween::ENDLESS,
                                                                                          LoopType::Yoyo);
}

void DemoNote::OnTriggerEnter2D(const Collision2D& c) {
  if (!shown_ || c.tag != "Knife") return;
  shown_ = false;
  if (trigger) trigger->SetEnabled(false);
  if (burst) burst->Play();
  if (face) {
    Transform& ft = face->transform();
    // Stops a pop-in from Respawn that may still be scaling the face.
    Tweens::KillTweensOf(ft);
    Tweens::Scale(ft, 1.5f, 0.25f).SetEase(Ease::OutQuad);
    Tweens::Fade(*face, 0, 0.25f);
  }
  if (controller) controller->OnNoteCollected(*this, transform().Position().XY());
  Invoke(&DemoNote::Respawn, respawnDelay);
}

void DemoNote::Respawn() {
  // Wraps around: two looks give 0, 1, 0. An empty list keeps the current sprite.
  if (!looks.empty()) look_ = (look_ + 1) % int(looks.size());
  if (face) {
    if (!looks.empty()) face->sprite = looks[size_t(look_)];
    Transform& ft = face->transform();
    // Undoes the collected state, which left the face at scale 1.5 and transparent, then grows it
    // from 0.3 to 1.
    ft.localScale = {0.3f, 0.3f, 1};
    face->color.a = 1;
    Tweens::Scale(ft, 1.f, 0.35f).SetEase(Ease::OutBack);
  }
  if (trigger) trigger->SetEnabled(true);
  shown_ = true;
}
