#pragma once
#include <box2d/box2d.h>

#include <vector>

// Where the dynamic bodies can get to during one step. Box2D only pairs a kinematic body with a
// dynamic one, so a kinematic body out of every reach may leave the broad phase for that step: a
// ring of bodies turning together then costs nothing while no dynamic body is near it.
class BodyReach {
 public:
  void Clear() { reaches_.clear(); }
  bool Empty() const { return reaches_.empty(); }
  // A dynamic body at its pose before the step; force is what it is pushed with during the step.
  void AddDynamic(const b2Body& body, b2Vec2 force, b2Vec2 gravity, float dt);
  // Whether a kinematic body, moving from its pose to end over the step, may meet a dynamic body.
  bool Reaches(const b2Body& body, const b2Transform& end) const;
  // The box a body's fixtures cover at that pose (empty when it has none).
  static bool Bounds(const b2Body& body, const b2Transform& at, b2AABB& out);

 private:
  std::vector<b2AABB> reaches_;
  b2AABB all_{};  // union of the reaches, for a quick rejection
};
