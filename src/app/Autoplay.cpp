#include "app/Autoplay.h"

#include <cmath>

#include "app/ObjectLocator.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Dagger.h"
#include "game/core/GameHandler.h"
#include "scene/popups/PopupTable.h"

namespace {
bool Shown(Scene& scene, const std::string& path) {
  SceneObject* o = scene.Find(path);
  return o && o->ActiveInHierarchy();
}

float WrapDegrees(float a) {
  a = std::fmod(a + 180.f, 360.f);
  if (a < 0) a += 360.f;
  return a - 180.f;
}
}  // namespace

Autoplay::~Autoplay() {
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hook_);
}

void Autoplay::Install(Engine& engine) {
  engine_ = &engine;
  // Its own stream, drawn from a copy of the game's: the choices follow the seed and leave the game's draws alone.
  std::mt19937_64 copy = Random::Engine();
  rng_.seed(copy());
  hook_ = engine.AddHook(Engine::Phase::Input, [this](float) { Update(); });
}

bool Autoplay::ClickIfShown(Scene& scene, const std::string& path) {
  auto at = ObjectLocator::ScreenCentre(scene, path);
  if (!at) return false;
  Input::FeedPointerDown(*at);
  pressedAt_ = *at;
  releasePending_ = true;
  cooldown_ = 20;
  ++answers;
  return true;
}

bool Autoplay::AnswerOffer(Scene& scene, const PopupRow& popup) {
  const std::string at = popup.Path();
  if (Coin()) {
    ++declined;
    return ClickIfShown(scene, at + "/" + popup.close);
  }
  ++taken;
  // The video face covers the plain claim when it is shown.
  return ClickIfShown(scene, at + "/Video/VideoButton") || ClickIfShown(scene, at + "/VideoButton") ||
         ClickIfShown(scene, at + "/ClaimButton");
}

bool Autoplay::PickCard(Scene& scene, const PopupRow& popup) {
  const std::string cards = popup.Path() + "/Cards/Card";
  std::vector<std::string> faceDown;
  for (int i = 0; i < 4; ++i) {
    std::string back = cards + std::to_string(i) + "/Back";
    SceneObject* o = scene.Find(back);
    auto* b = o ? o->GetComponent<Button>() : nullptr;
    auto* img = o ? o->GetComponent<Image>() : nullptr;
    if (b && img && b->IsInteractable() && img->enabled()) faceDown.push_back(back);
  }
  if (faceDown.empty()) return false;
  return ClickIfShown(scene, faceDown[std::uniform_int_distribution<size_t>(0, faceDown.size() - 1)(rng_)]);
}

bool Autoplay::AnswerPopups(Scene& scene) {
  // The one to answer is the one drawn over the others.
  const PopupRow* top = TopOpenPopup(scene);
  bool cardGameShown = false;
  for (const PopupRow& row : Popups())
    if (row.bot == BotAnswer::CardGame && Shown(scene, row.Path())) cardGameShown = true;
  if (!cardGameShown) levelSeen_ = false;  // the next card game gets a choice of its own
  if (!top) return false;
  if (cooldown_ > 0) return true;
  const std::string at = top->Path();
  switch (top->bot) {
    case BotAnswer::Press:
      ClickIfShown(scene, at + "/" + top->botPresses);
      break;
    case BotAnswer::Offer:
      AnswerOffer(scene, *top);
      break;
    case BotAnswer::CardGame:
      if (!levelSeen_) {
        levelSeen_ = true;
        levelDecline_ = Coin();
      }
      // Cards turn pressable, and the decline shows, once the shuffle is done.
      if (Shown(scene, at + "/" + top->close))
        levelDecline_ ? ClickIfShown(scene, at + "/" + top->close) : PickCard(scene, *top);
      break;
  }
  return true;
}

bool Autoplay::PathIsClear(Scene& scene) {
  SceneObject* target = scene.Find("GameRoot/TargetRoot/Target");
  if (!target) return false;
  float rotation = target->transform.Rotation();
  float dt = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.f / 60.f;
  if (lastRotation_) {
    angularSpeed_ = WrapDegrees(rotation - *lastRotation_) / dt;
    stillFrames_ = std::fabs(rotation - *lastRotation_) < STILL_DEGREES ? stillFrames_ + 1 : 0;
  }
  lastRotation_ = rotation;

  Vec2 centre = target->transform.Position().XY();
  // Knives stuck in the target are its children (directly, or through an anchor).
  std::vector<SceneObject*> stack{target};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->Children()) stack.push_back(c.get());
    if (o == target || o->tag != "Knife" || !o->ActiveInHierarchy()) continue;
    Vec2 d = o->transform.Position().XY() - centre;
    float angle = std::atan2(d.y, d.x) * math::RAD2DEG + angularSpeed_ * FLIGHT_SECONDS;
    float clearance = waited_ > PATIENCE_FRAMES ? TIGHT_CLEARANCE : CLEARANCE_DEGREES;
    if (std::fabs(WrapDegrees(angle + 90.f)) < clearance) return false;
  }
  return true;
}

void Autoplay::Update() {
  if (!engine_) return;
  Scene& scene = engine_->scene();
  if (releasePending_) {
    Input::FeedPointerUp(pressedAt_);
    releasePending_ = false;
    return;
  }
  if (cooldown_ > 0) --cooldown_;
  // A video playing covers everything: a person watches it to its end.
  if (Shown(scene, "GameRoot/VideoStandIn/Screen")) return;

  // Popups first: a person answers what is in front of them, and throws nothing through one.
  if (AnswerPopups(scene)) return;

  GameHandler* gh = GameHandler::Instance;
  bool clear = PathIsClear(scene);  // also keeps the speed estimate fresh
  if (!gh || cooldown_ > 0 || gh->isGameOver) return;
  // The knife in hand is the one waiting at the holding position.
  SceneObject* holder = scene.Find("GameRoot/KnifeHolder");
  Dagger* dagger = nullptr;
  for (size_t i = 0; holder && i < holder->ChildCount(); ++i)
    if (auto* d = holder->Child(i)->GetComponent<Dagger>(); d && !d->shooted && !holder->Child(i)->IsDestroyQueued())
      dagger = d;
  if (!dagger) return;
  // A target that stands still opens no gap: a person waits a moment for it, then throws anyway.
  if (!clear && stillFrames_ < STILL_FRAMES) {
    ++waited_;
    return;
  }
  waited_ = 0;
  Input::FeedPointerDown(THROW_TAP);
  pressedAt_ = THROW_TAP;
  releasePending_ = true;
  cooldown_ = 6;
  ++throws;
}
