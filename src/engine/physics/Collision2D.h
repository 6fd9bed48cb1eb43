#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class Collider2D;
class Rigidbody2D;

// What a contact callback learns about the other side. Pointers are valid during the callback only.
struct Collision2D {
  Collider2D* collider = nullptr;      // the other collider
  Rigidbody2D* rigidbody = nullptr;    // the body carrying the other collider; null for a static collider
  SceneObject* object = nullptr;       // the other collider's object
  std::string tag;                     // that object's tag
  Collider2D* thisCollider = nullptr;  // this side's collider that took part
  Vec2 point;                          // world contact point, metres
  Vec2 normal;                         // world unit normal from this side towards the other
  Vec2 relativeVelocity;               // this side's velocity minus the other's at the point, m/s

  Transform& transform() const { return object->transform; }
};
