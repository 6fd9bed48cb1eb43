#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class Renderer;

// One burst of particles, emitted delay seconds after Play. Units are world units and seconds;
// angles are degrees, 90 = straight up.
struct ParticleBurst {
  int count = 10;
  float delay = 0;
  float speedMin = 1, speedMax = 3;
  float lifetimeMin = 0.5f, lifetimeMax = 1;
  float gravity = 0;                    // downward acceleration, units/s^2
  float sizeStart = 0.2f, sizeEnd = 0;  // width and height of a particle over its life
  Color colorStart = Color::White(), colorEnd = {1, 1, 1, 0};
  float angle = 90, spread = 360;  // emission direction and the full width of the cone around it
  float spinMin = 0, spinMax = 0;  // degrees per second
  float radius = 0;                // emitted from a disc of this radius around the object
  Sprite sprite;                   // null: a plain square of the particle's colour
};

// Emits bursts in world space from its object's position; particles then live on their own.
class ParticleSystem : public Component {
 public:
  enum class StopAction { None, Disable, Destroy };

  std::vector<ParticleBurst> bursts;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int sortingOrder = 0;
  StopAction stopAction = StopAction::None;

  void Play();  // restarts every burst from the beginning
  void Stop(bool clear = true);
  bool isPlaying() const { return playing_; }
  size_t ParticleCount() const { return particles_.size(); }

  void Draw(Renderer& r, const Affine2& view) const;

  void Start() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, rotation = 0, spin = 0;
    int burst = 0;
  };
  void Emit(int burstIndex);
  float Rand(float lo, float hi);
  std::vector<Particle> particles_;
  std::vector<bool> emitted_;
  float elapsed_ = 0;
  bool playing_ = false;
  bool playRequested_ = false;
  std::mt19937 rng_{1};
};
