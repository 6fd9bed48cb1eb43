#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };  // Force acts during the next fixed step only
enum class CollisionDetection { Discrete, Continuous };
// What the solver may not change on a dynamic body; kinematic bodies follow their transform regardless.
enum class BodyConstraints : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) { return BodyConstraints(int(a) | int(b)); }
constexpr bool HasConstraint(BodyConstraints set, BodyConstraints flag) { return (int(set) & int(flag)) == int(flag); }

// A body in the physics world. Dynamic bodies move under gravity, forces and contacts and write their
// pose to the transform after each step (a transform moved by code teleports them). Kinematic and
// static bodies follow their transform; a kinematic child of a turning object turns with it.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);  // to kinematic: its own motion stops, the transform leads
  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
  void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float mass() const { return mass_; }  // kg, whatever the shapes' areas
  void SetMass(float kg);
  Vec2 velocity() const;  // m/s; for a kinematic body, its motion over the last step
  void SetVelocity(Vec2 metresPerSecond);
  float angularVelocity() const;  // degrees/s
  void SetAngularVelocity(float degreesPerSecond);
  BodyConstraints constraints() const { return constraints_; }
  void SetConstraints(BodyConstraints c);
  CollisionDetection collisionDetection() const { return continuous_ ? CollisionDetection::Continuous : CollisionDetection::Discrete; }
  void SetCollisionDetection(CollisionDetection mode) { SetContinuous(mode == CollisionDetection::Continuous); }
  bool continuous() const { return continuous_; }
  void SetContinuous(bool on);  // while dynamic: swept against everything, triggers included; for fast bodies
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);  // off: out of the world like a disabled component

  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);     // N, or N*s as an impulse
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);  // N*m, or N*m*s as an impulse

  Vec2 Position() const;   // world position as simulated (the transform's while not simulated)
  float Rotation() const;  // world degrees, likewise
  bool IsSimulating() const;
  // Kinematic, and out of every dynamic body's reach this step: left out of the broad phase.
  bool parked() const { return parked_; }
  b2Body* NativeBody() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void CreateBody();
  void DestroyBody();
  void Leave();            // off the world for good
  void DetachFromWorld();  // the world is going away; its bodies die with it
  void ApplyMass();
  void BeforeStep(float dt);
  void AfterStep();
  void DriveKinematic(float dt);
  void Park(bool on);      // a parked body keeps its pose and velocity but has no proxies
  void EndParkedStep();    // a parked body ends the step where its drive would have taken it
  void Teleport();  // body to the transform's pose
  void RememberTransform();
  bool TransformMovedByCode() const;
  Affine2 Frame() const;  // the body's frame from the transform: position and rotation, no scale
  int Depth() const;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  BodyType bodyType_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  float mass_ = 1;
  Vec2 velocity_{};           // kept while there is no body yet
  float angularVelocity_ = 0;  // degrees/s, likewise
  Vec2 kinematicVelocity_{};  // a kinematic body's own drift on top of its transform
  float kinematicAngular_ = 0;
  BodyConstraints constraints_ = BodyConstraints::None;
  bool continuous_ = false;
  bool simulated_ = true;
  bool needsTeleport_ = true;
  Vec2 pendingForce_{}, pendingImpulse_{};
  float pendingTorque_ = 0, pendingAngularImpulse_ = 0;
  // The transform as last written or read, to tell code moves from our own writes.
  SceneObject* syncParent_ = nullptr;
  Affine2 syncParentWorld_{};
  float syncX_ = 0, syncY_ = 0, syncRot_ = 0;
  Vec2 frozenPos_{};  // position held on frozen axes during a step
  Vec2 stepForce_{};  // forces on the body during the coming step, for its reach
  Vec2 driveEnd_{};   // where a kinematic body's drive takes it by the end of the step
  float driveEndAngle_ = 0;  // radians
  bool parked_ = false;
};
