/*
 * Draws the row of stage marks: Show sets them all for the stage in play, and Cleared changes just
 * one, with a punch and a burst. Both first kill the mark's tweens and reset its scale, or the
 * boss's endless pulse would run on or leave the mark enlarged.
 */
#include "game/core/StageMarks.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

void StageMarks::Show(int stage) {
  for (int i = 0; i < int(marks.size()); ++i) {
    Image* m = marks[size_t(i)].Get();
    if (!m) continue;
    int markStage = i + 1;
    Transform& t = m->transform();
    Tweens::KillTweensOf(t);
    t.localScale = {1, 1, 1};
    // Tested before the boss case, so a beaten boss is ticked too. With 5 marks, stage 3 ticks 1
    // and 2, lights 3, leaves 4 to do and shows the skull on 5.
    if (markStage < stage) {
      m->sprite = done;
    } else if (IsBoss(i)) {
      m->sprite = boss;
      // The boss being fought beats, so the skull reads as the current stage too.
      if (markStage == stage)
        Tweens::Scale(t, pulseScale, pulseSeconds).SetEase(Ease::InOutSine).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
    } else {
      m->sprite = markStage == stage ? current : todo;
    }
  }
}

void StageMarks::Cleared(int stage) {
  int i = stage - 1;
  if (i < 0 || i >= int(marks.size()) || !marks[size_t(i)]) return;
  Image* m = marks[size_t(i)].Get();
  Transform& t = m->transform();
  Tweens::KillTweensOf(t);
  t.localScale = {1, 1, 1};
  m->sprite = done;
  Tweens::PunchScale(t, {tickPunch, tickPunch, 0}, tickSeconds, 6, 0.6f);
  // A mark without a burst of its own still ticks.
  if (i < int(bursts.size()) && bursts[size_t(i)]) bursts[size_t(i)]->Play();
}
