// Setting up the target at every stage and breaking it when the stage's last knife sticks.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/core/RotateTarget.h"
#include "game/core/StageCelebration.h"
#include "game/core/StageMarks.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/data/LevelGenerator.h"
#include "game/data/LevelSheet.h"

static void SetPressable(const Ref<SceneObject>& obj, bool on) {
  if (!obj) return;
  if (auto* b = obj->GetComponent<Button>()) b->interactable = on;
}

void GameHandler::SetupNewTarget() {
  SetPressable(cashPrizeBtn, true);
  SetPressable(paypalBtn, true);
  if (currentKnife) Destroy(currentKnife.Get());
  for (auto& k : stuckKnives)
    if (k) Destroy(k.Get());
  stuckKnives.clear();

  for (auto& body : target.knives) {
    if (!body) continue;
    Transform& t = body->transform();
    Tweens::KillTweensOf(t);
    t.localRotation = 0;
    body->SetConstraints(BodyConstraints::None);
    t.localPosition = {0, 0, 0};
    body->SetKinematic(true);
    body->SetGravityScale(1);
    body->Object().SetActive(false);
  }
  for (auto& body : target.pieces) {
    if (!body) continue;
    Transform& t = body->transform();
    Tweens::KillTweensOf(t);
    t.localRotation = 0;
    body->Object().SetActive(false);
    t.localPosition = {0, 0, 0};
    body->SetConstraints(BodyConstraints::None);
    body->SetKinematic(true);
  }

  int stage = PrefKeys::CurrentStage.Get();
  // In 64 bits: a stored stage of INT_MIN would wrap round in stage - 1.
  const long long obstacles = static_cast<long long>(stage) - 1 + ExtraObstacles();
  for (int i = 0; i < obstacles && i < int(target.knives.size()); ++i)
    if (target.knives[size_t(i)]) target.knives[size_t(i)]->Object().SetActive(true);

  if (stage == 5 && !bossSprites.empty()) {
    isBoss = true;
    SetTargetSprites(bossSprites[size_t(Random::Range(0, int(bossSprites.size())))]);
  } else {
    SetTargetSprites(woodSprites);
  }
  if (target.mainSprite) target.mainSprite->SetEnabled(true);
  if (target.mainCollider) target.mainCollider->SetEnabled(true);

  for (auto& c : cashChips)
    if (c) c->SetActive(false);
  for (auto& p : ppChips)
    if (p) p->SetActive(false);
  if (!cashChips.empty())
    if (auto& c = cashChips[size_t(Random::Range(0, int(cashChips.size())))]) c->SetActive(true);
  if (GoogleSheetsDataLoad::vantorSDKOpen && !ppChips.empty())
    if (auto& p = ppChips[size_t(Random::Range(0, int(ppChips.size())))]) p->SetActive(true);

  if (rotateTarget) rotateTarget->StartAnimation();
}

int GameHandler::ExtraObstacles() const {
  LevelGenerator* sheet = LevelGenerator::instance;
  auto band = sheet ? LevelSheet::ChooseBand(*sheet, PrefKeys::Level.Get()) : std::nullopt;
  // A band without a readable bound is no step of difficulty: it adds nothing.
  if (!band || !LevelSheet::ParseInt(sheet->level[size_t(*band * LevelSheet::BAND_SIZE)], LevelSheet::LEVEL_BOUNDS))
    return 0;
  return std::max(0, *band - (OBSTACLES_FROM_BAND - 1));
}

void GameHandler::SetTargetSprites(const TargetSprites& targetSprites) {
  if (target.mainSprite) target.mainSprite->sprite = targetSprites.mainSprite;
  // Stops at the shortest of four, the pieces and the sprites, so uneven lists leave the remaining
  // pieces as they were.
  for (size_t i = 0; i < 4 && i < target.pieces.size() && i < targetSprites.piecesSprites.size(); ++i)
    if (target.pieces[i])
      if (auto* r = target.pieces[i]->GetComponent<SpriteRenderer>()) r->sprite = targetSprites.piecesSprites[i];
}

void GameHandler::FallAway(Rigidbody2D& body, bool keepMass) {
  body.SetConstraints(BodyConstraints::None);
  // The body must stop being kinematic before the force is applied, since forces don't move a
  // kinematic body.
  body.SetKinematic(false);
  if (!keepMass) {
    body.SetGravityScale(2);
    body.SetMass(12);
  }
  // Turns the body by a random angle, up to fallRotation degrees either way, over two seconds.
  Tweens::RotateLocal(body.transform(), Random::Range(-fallRotation, fallRotation), 2.f).SetRelative(true);
  body.AddForce({float(Random::Range(-5, 5)), fallForce});
}

void GameHandler::DestroyTarget() {
  if (target.mainSprite) Tweens::KillTweensOf(target.mainSprite->transform());
  for (auto& body : target.knives)
    if (body) FallAway(*body, false);
  for (auto& k : stuckKnives)
    if (k)
      if (auto* body = k->GetComponent<Rigidbody2D>()) FallAway(*body, false);
  for (auto& body : target.pieces) {
    if (!body) continue;
    body->Object().SetActive(true);
    FallAway(*body, true);
  }
  if (target.mainSprite) target.mainSprite->SetEnabled(false);
  if (target.mainCollider) target.mainCollider->SetEnabled(false);
  for (auto& c : cashChips)
    if (c) c->SetActive(false);
  for (auto& p : ppChips)
    if (p) p->SetActive(false);
  SetPressable(cashPrizeBtn, false);
  SetPressable(paypalBtn, false);
  if (stageMarks) stageMarks->Cleared(PrefKeys::CurrentStage.Get());
  if (celebration) celebration->Play(isBoss);
  Invoke(&GameHandler::StageComplete, StageCelebration::BEFORE_PRIZE_SECONDS);
}
