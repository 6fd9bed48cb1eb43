#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class Collider2D;
class Engine;
class Rigidbody2D;
class b2World;
struct Collision2D;
struct ContactRecord;

// The nearest solid (or trigger) a ray met.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a static collider
  Vec2 point, normal;
  float distance = 0;  // metres from the origin
};

// The 2D physics service: one Box2D world stepped at every fixed step. Before a step kinematic and
// static bodies take their pose from the scene; after it dynamic bodies write theirs back and the
// contacts begun during the step are delivered as OnTriggerEnter2D / OnCollisionEnter2D, when the
// world may be changed again. 1 unit = 1 metre; rotations in degrees. Main thread only.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();  // destroy before the Engine it is installed in
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current() { return current_; }
  static void SetCurrent(PhysicsWorld* w) { current_ = w; }

  // Steps at every fixed step of that engine and becomes the current world. Install before bodies
  // and colliders are enabled: they join the world current at that moment.
  void Install(Engine& engine);
  void Step(float dt);  // one fixed step in seconds, then the contact callbacks

  Vec2 gravity() const;
  void SetGravity(Vec2 metresPerSecond2);
  // Whether objects on layers a and b (0..31) meet; all pairs meet by default.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // The nearest collider hit within distance along direction, on layers in layerMask.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = ~0u,
                                      bool hitTriggers = false);

  int BodyCount() const;
  int64_t stepCount() const { return steps_; }
  b2World& NativeWorld();

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  void Add(Rigidbody2D* rb);
  void Remove(Rigidbody2D* rb);
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void ParkOutOfReach(float dt);  // kinematic bodies no dynamic body can meet leave the broad phase
  void Deliver(std::vector<ContactRecord>& records);
  static void Tell(Collider2D& self, const Collision2D& info, bool trigger);

  struct Native;  // the Box2D world and what it calls back while it steps
  std::unique_ptr<Native> native_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  Engine* engine_ = nullptr;
  int hookId_ = 0;
  int64_t steps_ = 0;
  bool stepping_ = false;
  static inline PhysicsWorld* current_ = nullptr;
};
