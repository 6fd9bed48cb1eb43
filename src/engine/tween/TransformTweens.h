#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// Tweens of a transform. Each dies with the transform's scene object and is keyed by the
// transform, so KillTweensOf(transform) stops them all (punches included).
namespace Tweens {
TweenHandle Move(Transform& t, Vec3 worldEnd, float duration);
TweenHandle MoveX(Transform& t, float worldX, float duration);
TweenHandle MoveY(Transform& t, float worldY, float duration);
TweenHandle MoveLocal(Transform& t, Vec3 localEnd, float duration);
TweenHandle LocalMoveX(Transform& t, float localX, float duration);
TweenHandle LocalMoveY(Transform& t, float localY, float duration);
TweenHandle Scale(Transform& t, Vec3 localScale, float duration);
TweenHandle Scale(Transform& t, float uniformScale, float duration);
// To an end angle in degrees about z; with SetRelative the angle is added to the current one.
TweenHandle Rotate(Transform& t, float worldDegrees, float duration);
TweenHandle RotateLocal(Transform& t, float localDegrees, float duration);

// Punches shake the local value around where it is when the punch starts and end there.
TweenHandle PunchPosition(Transform& t, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);
TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);
TweenHandle PunchRotation(Transform& t, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);

inline int KillTweensOf(const Transform& t, bool complete = false) {
  return KillTweensOf(static_cast<const void*>(&t), complete);
}
inline int CompleteTweensOf(const Transform& t, bool withCallbacks = false) {
  return CompleteTweensOf(static_cast<const void*>(&t), withCallbacks);
}
inline bool IsTweening(const Transform& t) { return IsTweening(static_cast<const void*>(&t)); }
}  // namespace Tweens
