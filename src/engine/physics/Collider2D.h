#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Fixture;
class PhysicsWorld;
class Rigidbody2D;

// A shape in the physics world. It belongs to the nearest Rigidbody2D on its object or an ancestor;
// without one it is a static collider that follows its transform. Field changes apply at the next step.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger = false;  // reports OnTriggerEnter2D and never pushes
  Vec2 offset{};           // shape centre in the object's local frame, before its scale
  float friction = 0.4f;
  float bounciness = 0.f;  // restitution 0..1

  Rigidbody2D* attachedRigidbody() const;  // null for a static collider
  b2Fixture* NativeFixture() const { return fixture_; }
  uint64_t id() const { return id_; }  // never reused, unlike the address
  int filterLayer() const { return layer_; }

  // Shape in the frame of the body that carries it: a circle (count 1: centre, radius) or a quad.
  struct Geometry {
    int count = 0;
    Vec2 points[4];
    float radius = 0;
  };
  static constexpr float MIN_EXTENT = 0.01f;  // metres; thinner shapes are degenerate for Box2D

 protected:
  // toBody maps this object's local points into the carrying body's frame. False: no usable shape.
  virtual bool ComputeGeometry(const Affine2& toBody, Geometry& out) const = 0;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  void Sync();  // before each step: carrier, pose, shape, flags
  void CreateFixture(b2Body* carrier, const Geometry& g);
  void UpdateShape(const Geometry& g);
  void ReleaseFixture();
  void ReleaseStaticBody();
  void Leave();              // off the world for good
  void DetachFromWorld();    // the world is going away; its bodies die with it
  PhysicsWorld* world_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  b2Body* staticBody_ = nullptr;  // own body while no Rigidbody2D carries this collider
  Vec2 staticPos_{};
  float staticRot_ = 0;
  Geometry built_;
  int layer_ = 0;
  bool warnedShape_ = false;
  bool warnedLayer_ = false;
  uint64_t id_;
  static inline uint64_t nextId_ = 1;
};
