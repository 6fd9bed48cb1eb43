/*
 * Builds tweens that read and write one property of a transform. Each public function supplies a
 * getter and a setter, and On or PunchOn binds them to the transform's address and its scene
 * object's life flag. Nothing is animated here: the lambdas are handed to Tweens::To or
 * Tweens::Punch, and the resulting handle goes back to the caller.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/SceneObject.h"

namespace {
// The transform lives inside its scene object, so the pointer is good while the life flag says so.
template <class T, class G, class S>
TweenHandle On(Transform& t, G getter, S setter, T end, float duration) {
  // The address serves twice: the lambdas reach the transform through it, and it is the key by
  // which KillTweensOf finds the tween. It must therefore be the Transform itself, not the address
  // of one of its fields.
  Transform* p = &t;
  return Tweens::To<T>(
      t.Object().Life(), p, [p, getter] { return getter(*p); }, [p, setter](T v) { setter(*p, v); }, end,
      duration);
}

// Works on Vec3 values only. Plain function pointers are enough because the lambdas passed in
// capture nothing; one with captures would not convert.
TweenHandle PunchOn(Transform& t, Vec3 (*getter)(Transform&), void (*setter)(Transform&, Vec3), Vec3 punch,
                    float duration, float vibrato, float elasticity) {
  Transform* p = &t;
  return Tweens::Punch(
      t.Object().Life(), p, [p, getter] { return getter(*p); }, [p, setter](Vec3 v) { setter(*p, v); }, punch,
      duration, vibrato, elasticity);
}
}  // namespace

// Writes the whole world position on each update, so it overrides a MoveX or MoveY running on the
// same transform.
TweenHandle Tweens::Move(Transform& t, Vec3 worldEnd, float duration) {
  return On<Vec3>(
      t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); }, worldEnd,
      duration);
}

TweenHandle Tweens::MoveX(Transform& t, float worldX, float duration) {
  return On<float>(
      t, [](Transform& x) { return x.Position().x; },
      [](Transform& x, float v) {
        // Reads the position anew each time and changes x alone. A copy kept from the start would
        // undo what a MoveY or other code did to y in the meantime.
        Vec3 p = x.Position();
        p.x = v;
        x.SetPosition(p);
      },
      worldX, duration);
}

TweenHandle Tweens::MoveY(Transform& t, float worldY, float duration) {
  return On<float>(
      t, [](Transform& x) { return x.Position().y; },
      [](Transform& x, float v) {
        // Same fresh read as in MoveX, here preserving x and z.
        Vec3 p = x.Position();
        p.y = v;
        x.SetPosition(p);
      },
      worldY, duration);
}

// Works on the localPosition field directly, whereas Move goes through Position and SetPosition.
TweenHandle Tweens::MoveLocal(Transform& t, Vec3 localEnd, float duration) {
  return On<Vec3>(
      t, [](Transform& x) { return x.localPosition; }, [](Transform& x, Vec3 v) { x.localPosition = v; }, localEnd,
      duration);
}

// Touches only the x field, so it can run beside LocalMoveY without either disturbing the other.
TweenHandle Tweens::LocalMoveX(Transform& t, float localX, float duration) {
  return On<float>(
      t, [](Transform& x) { return x.localPosition.x; }, [](Transform& x, float v) { x.localPosition.x = v; },
      localX, duration);
}

TweenHandle Tweens::LocalMoveY(Transform& t, float localY, float duration) {
  return On<float>(
      t, [](Transform& x) { return x.localPosition.y; }, [](Transform& x, float v) { x.localPosition.y = v; },
      localY, duration);
}

TweenHandle Tweens::Scale(Transform& t, Vec3 localScale, float duration) {
  return On<Vec3>(
      t, [](Transform& x) { return x.localScale; }, [](Transform& x, Vec3 v) { x.localScale = v; }, localScale,
      duration);
}

// Sets z as well as x and y: 2 becomes {2, 2, 2}.
TweenHandle Tweens::Scale(Transform& t, float uniformScale, float duration) {
  return Scale(t, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

// The end angle is passed on as given; nothing here wraps it or picks the shorter way round.
TweenHandle Tweens::Rotate(Transform& t, float worldDegrees, float duration) {
  return On<float>(
      t, [](Transform& x) { return x.Rotation(); }, [](Transform& x, float v) { x.SetRotation(v); }, worldDegrees,
      duration);
}

TweenHandle Tweens::RotateLocal(Transform& t, float localDegrees, float duration) {
  return On<float>(
      t, [](Transform& x) { return x.localRotation; }, [](Transform& x, float v) { x.localRotation = v; },
      localDegrees, duration);
}

// The rest is read when the punch starts, so a punch begun while another is still shaking this
// position takes the displaced value as its rest.
TweenHandle Tweens::PunchPosition(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity) {
  return PunchOn(
      t, [](Transform& x) { return x.localPosition; }, [](Transform& x, Vec3 v) { x.localPosition = v; }, punch,
      duration, vibrato, elasticity);
}

// The punch is added to the scale, not multiplied: at scale 1, a punch of 0.2 swings towards 1.2.
TweenHandle Tweens::PunchScale(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity) {
  return PunchOn(
      t, [](Transform& x) { return x.localScale; }, [](Transform& x, Vec3 v) { x.localScale = v; }, punch, duration,
      vibrato, elasticity);
}

// Carries the angle in the z of a Vec3 so that PunchOn can serve rotation too. The caller's x and
// y are replaced by 0 and have no effect.
TweenHandle Tweens::PunchRotation(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity) {
  // Only z turns in 2D; the punch's z is the angle in degrees.
  return PunchOn(
      t, [](Transform& x) { return Vec3{0, 0, x.localRotation}; },
      [](Transform& x, Vec3 v) { x.localRotation = v.z; }, {0, 0, punch.z}, duration, vibrato, elasticity);
}
