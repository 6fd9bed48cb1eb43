#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

// One begun contact, kept until it is delivered after the step.
struct ContactRecord {
  // Delivery order within a step: overlaps found at its start, then swept triggers by time, then hits.
  enum class Kind { Overlap, Swept, Solid };
  Kind kind = Kind::Solid;
  float time = 0;  // fraction of the step, swept triggers only
  Ref<Collider2D> a, b;
  bool trigger = false;
  Vec2 point, normal;  // normal from a towards b
  Vec2 velocityA, velocityB;
};

// Collects begun contacts while Box2D steps (nothing else may run then) and remembers which trigger
// pairs are inside each other, so a trigger found by the swept test is not reported twice.
class ContactRecorder : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  bool IsInside(const Collider2D& a, const Collider2D& b) const;
  // A trigger the swept test found; the pair counts as inside until it separates.
  void AddSwept(Collider2D& a, Collider2D& b, float time, Vec2 point, Vec2 normal, Vec2 va, Vec2 vb);
  // Drops swept pairs that no longer overlap and Box2D never reported.
  void ForgetSeparated();
  std::vector<ContactRecord> TakeSorted();
  size_t InsideCount() const { return inside_.size(); }

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;
  static PairKey Key(const Collider2D& a, const Collider2D& b);
  struct Inside {
    Ref<Collider2D> a, b;
    bool reported = false;  // Box2D reported the begin (it will report the end)
  };
  std::map<PairKey, Inside> inside_;
  std::vector<ContactRecord> records_;
};
