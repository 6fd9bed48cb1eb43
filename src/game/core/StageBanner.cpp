/*
 * Slides the banner in from the left to x 0, holds it, then slides it out to the right and hides
 * it; playing it again in mid-sweep starts over from the left.
 */
#include "game/core/StageBanner.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void StageBanner::Play() {
  RectTransform* rt = RectTransform::Of(Object());
  Tweens::KillTweensOf(rt);
  Object().SetActive(true);
  playing_ = true;
  // The sweep moves only x, so y is still the resting height on a replay.
  const float restY = rt->anchoredPosition.y;
  rt->SetAnchoredPosition({-offscreenX, restY});
  // The callbacks run later and check through this reference that the banner still exists.
  Ref<StageBanner> self(this);
  Tweens::AnchorPosX(*rt, 0, slideSeconds).SetEase(Ease::OutBack).OnComplete([self, rt] {
    if (!self) return;
    Tweens::AnchorPosX(*rt, self->offscreenX, self->slideSeconds)
        .SetDelay(self->holdSeconds)
        .SetEase(Ease::InBack)
        .OnComplete([self] {
          if (!self) return;
          self->playing_ = false;
          self->Object().SetActive(false);
        });
  });
}
