#include "game/core/Dagger.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameHandler.h"
#include "game/core/SoundManager.h"

void Dagger::Start() {
  defaultPos = transform().localPosition.XY();
  defaultRotation = transform().localRotation;
  rigidbody2D = GetComponent<Rigidbody2D>();
}

bool Dagger::IsPointerOverUIObject() {
  EventSystem* es = EventSystem::Current();
  // A press the UI took is spent even when its click hid that UI before this frame's knife looks.
  return es && (es->PressLandedOnUI() || es->IsPointerOverUI(Input::PointerPosition()));
}

void Dagger::Update() {
  if (!Input::GetPointerDown() || shooted || IsPointerOverUIObject()) return;
  if (SoundManager* sm = SoundManager::instance) sm->playSound(sm->shoot);
  shooted = true;
  Object().SetParent(nullptr, true);
  if (rigidbody2D) rigidbody2D->AddForce(transform().Up() * speed);
  if (GameHandler* gh = GameHandler::Instance) gh->KnifeThrown();
}

void Dagger::OnTriggerEnter2D(const Collision2D& other) {
  GameHandler* gh = GameHandler::Instance;
  if (!gh || !other.object) return;
  if (other.tag == "PaypalNote") {
    gh->EarnPayPalCurrency(0, true, &other.object->transform);
    if (gh->paypalBtn) gh->paypalBtn->SetActive(true);
  } else if (other.tag == "CashNote") {
    gh->EarnCashCurrency(0, true, &other.object->transform);
    if (gh->cashPrizeBtn) gh->cashPrizeBtn->SetActive(true);
  } else {
    return;
  }
  other.object->SetActive(false);
  if (SoundManager* sm = SoundManager::instance) {
    sm->playSound(sm->singletick);
    sm->playSound(sm->earnCash);
  }
}

void Dagger::OnCollisionEnter2D(const Collision2D& other) {
  GameHandler* gh = GameHandler::Instance;
  // Only the thrown knife, while it flies, decides anything: stuck and falling knives touch freely.
  if (!gh || !InFlight()) return;
  gh->currentKnife = &Object();
  if (IsDestroyed() || Object().IsDestroyQueued()) return;
  Transform& t = transform();

  if (other.tag == "Knife") {
    if (!rigidbody2D) return;
    landed = true;
    rigidbody2D->SetVelocity({0, 0});
    gh->isGameOver = true;
    Object().SetParent(nullptr, true);
    rigidbody2D->SetKinematic(true);
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    Tweens::RotateLocal(t, 180, rotationSpeed)
        .SetRelative(true)
        .SetSpeedBased(true)
        .SetEase(Ease::Linear)
        .SetLoops(Tween::ENDLESS, LoopType::Incremental);
    Ref<SceneObject> self(&Object());
    Tweens::Move(t, {3, -5, 0}, 10).SetSpeedBased(true).SetEase(Ease::Linear).OnComplete([self] {
      if (self) Destroy(self.Get());
    });
    if (Camera* cam = Camera::Main()) {
      Tweens::CompleteTweensOf(cam->transform(), false);
      Tweens::PunchPosition(cam->transform(), {0, 0.2f, 0}, 0.1f, 10, 1);
    }
    gh->GameOver();
    return;
  }

  if (other.tag != "Stick" || gh->isGameOver) return;
  landed = true;
  if (gh->lastKnife) {
    Object().SetParent(nullptr, true);
    if (rigidbody2D) rigidbody2D->SetKinematic(true);
    Tweens::RotateLocal(t, -45, rotationSpeed).SetRelative(true).SetSpeedBased(true).SetEase(Ease::Linear);
    Tweens::Move(t, {3, 10, 0}, 20).SetSpeedBased(true).SetEase(Ease::Linear);
    gh->DestroyTarget();
  } else {
    if (SceneObject* struckParent = other.object ? other.object->Parent() : nullptr)
      Tweens::PunchPosition(struckParent->transform, {0, 0.1f, 0}, 0.1f, 10, 1);
    if (gh->hitEffectImg) {
      SpriteRenderer* flash = gh->hitEffectImg.Get();
      Tweens::Fade(*flash, 0.25f, 0.1f).OnComplete([flash] { Tweens::Fade(*flash, 0.f, 0.1f); });
    }
    if (other.object) Object().SetParent(other.object, true);
    if (rigidbody2D) {
      rigidbody2D->SetVelocity({0, 0});
      rigidbody2D->SetKinematic(true);
      rigidbody2D->SetConstraints(BodyConstraints::FreezeAll);
    }
  }
  gh->SuccessfulHit();
}
