#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody2D;

// The thrown knife: waits in hand for a tap, flies up, and reports how its flight ended.
class Dagger : public Component {
 public:
  float speed = 1250;          // scene: newtons for one fixed step (about 25 m/s for a 1 kg knife)
  float rotationSpeed = 1440;  // scene: degrees per second when it bounces or flies off
  bool shooted = false;
  bool landed = false;  // stuck, flying off as the last knife, or failed: its flight is over
  Vec2 defaultPos{};
  float defaultRotation = 0;
  Rigidbody2D* rigidbody2D = nullptr;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(const Collision2D& other) override;
  void OnCollisionEnter2D(const Collision2D& other) override;
  static bool IsPointerOverUIObject();
  bool InFlight() const { return shooted && !landed; }
};
