#include "game/core/StageCelebration.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/SoundManager.h"

namespace {
constexpr float TITLE_FROM_SCALE = 0.3f, TITLE_TO_SCALE = 1.12f;
constexpr float GLOW_FROM_SCALE = 0.4f, GLOW_TO_SCALE = 1.5f;
constexpr float FLASH_ALPHA = 0.8f, FLASH_SECONDS = 0.4f;
constexpr Vec3 SHAKE{0.22f, 0.14f, 0};  // world units: a heavy thud, not a quake
constexpr float SHAKE_SECONDS = 0.45f;
}  // namespace

std::vector<StageCelebration::Look>& StageCelebration::LooksOf(Moment& m) {
  std::vector<Look>& looks = &m == &boss ? bossLooks_ : stageLooks_;
  if (looks.empty() && m.root)
    for (UiGraphic* g : m.root->GetComponentsInChildren<UiGraphic>(true)) looks.push_back({g, g->color.a});
  return looks;
}

void StageCelebration::Play(bool isBoss) {
  Stop();
  playing_ = isBoss ? &boss : &stage;
  Invoke(&StageCelebration::Show, delay);
}

void StageCelebration::Show() {
  if (!playing_) return;
  Moment& m = *playing_;
  if (m.root) m.root->SetActive(true);
  for (Look& l : LooksOf(m)) {
    if (!l.graphic) continue;
    l.graphic->color.a = 0;
    Tweens::Fade(*l.graphic, l.alpha, popSeconds * 0.6f);
  }
  if (m.title) {
    m.title->transform.localScale = {TITLE_FROM_SCALE, TITLE_FROM_SCALE, 1};
    Tweens::Scale(m.title->transform, 1.f, popSeconds).SetEase(Ease::OutBack);
  }
  if (m.glow) {
    m.glow->transform.localScale = {GLOW_FROM_SCALE, GLOW_FROM_SCALE, 1};
    Tweens::Scale(m.glow->transform, 1.f, popSeconds + m.holdSeconds).SetEase(Ease::OutCubic);
  }
  for (const Ref<ParticleSystem>& b : m.bursts)
    if (b) b->Play();
  SoundManager::Play(m.sound);
  if (&m == &boss) {
    if (flash) {
      flash->Object().SetActive(true);
      flash->color.a = FLASH_ALPHA;
      Ref<Image> f = flash;
      Tweens::Fade(*flash, 0.f, FLASH_SECONDS).SetEase(Ease::OutQuad).OnComplete([f] {
        if (f) f->Object().SetActive(false);
      });
    }
    if (shaken) Tweens::PunchPosition(shaken->transform, SHAKE, SHAKE_SECONDS, 12, 0.8f);
  }
  Invoke(&StageCelebration::FadeOut, popSeconds + m.holdSeconds);
}

void StageCelebration::FadeOut() {
  if (!playing_) return;
  Moment& m = *playing_;
  for (Look& l : LooksOf(m))
    if (l.graphic) Tweens::Fade(*l.graphic, 0.f, fadeSeconds).SetEase(Ease::InQuad);
  if (m.title) Tweens::Scale(m.title->transform, TITLE_TO_SCALE, fadeSeconds).SetEase(Ease::InQuad);
  if (m.glow) Tweens::Scale(m.glow->transform, GLOW_TO_SCALE, fadeSeconds).SetEase(Ease::OutQuad);
  Invoke(&StageCelebration::Hide, fadeSeconds);
}

void StageCelebration::Hide() {
  if (playing_ && playing_->root) playing_->root->SetActive(false);
  playing_ = nullptr;
}

void StageCelebration::Stop() {
  CancelInvoke();
  for (Moment* m : {&stage, &boss}) {
    for (Look& l : LooksOf(*m)) {
      if (!l.graphic) continue;
      Tweens::KillTweensOf(l.graphic.Get());
      l.graphic->color.a = l.alpha;
    }
    for (const Ref<SceneObject>& o : {m->title, m->glow})
      if (o) Tweens::KillTweensOf(o->transform);
    if (m->root) m->root->SetActive(false);
  }
  if (flash) {
    Tweens::KillTweensOf(flash.Get());
    flash->Object().SetActive(false);
  }
  playing_ = nullptr;
}
