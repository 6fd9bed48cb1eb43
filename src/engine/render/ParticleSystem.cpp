/*
 * Simulates bursts of particles on the CPU and draws them as sprites. Play resets the state and
 * emits the bursts that have no delay; Update emits the others as elapsed_ reaches them, moves the
 * particles and drops the expired ones. Each particle keeps the index of its burst, through which
 * Update and Draw look up gravity, size, colour and sprite.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void ParticleSystem::Start() {
  // playRequested_ stays set once Play has run, so a system that was played and stopped before
  // Start does not begin again.
  if (playOnAwake && !playing_ && !playRequested_) Play();
}

void ParticleSystem::Play() {
  // One draw from the engine's random source keeps seeded runs repeatable.
  rng_.seed(uint32_t(Random::Engine()()));
  particles_.clear();
  // Sized to match bursts, which Update walks with the same index; the list must keep its length
  // until the next Play.
  emitted_.assign(bursts.size(), false);
  elapsed_ = 0;
  playing_ = true;
  playRequested_ = true;
  for (size_t i = 0; i < bursts.size(); ++i)
    if (bursts[i].delay <= 0) Emit(int(i));
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

float ParticleSystem::Rand(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSystem::Emit(int index) {
  emitted_[size_t(index)] = true;
  const ParticleBurst& b = bursts[size_t(index)];
  Vec2 origin = transform().Position().XY();
  int count = b.count < 0 ? 0 : (b.count > 10000 ? 10000 : b.count);
  for (int i = 0; i < count; ++i) {
    Particle p;
    float dir = (b.angle + Rand(-b.spread / 2, b.spread / 2)) * math::DEG2RAD;
    Vec2 unit{std::cos(dir), std::sin(dir)};
    // The square root spreads particles evenly over the area instead of crowding the centre: a
    // draw of 0.25 gives half the radius, which encloses a quarter of the disc.
    float r = b.radius > 0 ? b.radius * std::sqrt(Rand(0, 1)) : 0;
    p.pos = origin + unit * r;
    p.vel = unit * Rand(b.speedMin, b.speedMax);
    // A life above zero keeps age / life in Draw defined.
    p.life = std::max(1e-3f, Rand(b.lifetimeMin, b.lifetimeMax));
    p.rotation = Rand(0, 360);
    p.spin = Rand(b.spinMin, b.spinMax);
    p.burst = index;
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  if (!playing_) return;
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  elapsed_ += dt;
  for (size_t i = 0; i < bursts.size(); ++i)
    if (!emitted_[i] && elapsed_ >= bursts[i].delay) Emit(int(i));
  for (auto& p : particles_) {
    p.age += dt;
    p.vel.y -= bursts[size_t(p.burst)].gravity * dt;
    p.pos += p.vel * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // A burst still waiting for its delay keeps the system playing even when no particle is alive,
  // so the stop action runs only after the last burst has died out.
  bool pending = false;
  for (bool e : emitted_) pending = pending || !e;
  if (!pending && particles_.empty()) {
    playing_ = false;
    if (stopAction == StopAction::Destroy)
      Object().scene->Destroy(&Object());
    else if (stopAction == StopAction::Disable)
      Object().SetActive(false);
  }
}

void ParticleSystem::Draw(Renderer& r, const Affine2& view) const {
  for (const auto& p : particles_) {
    const ParticleBurst& b = bursts[size_t(p.burst)];
    float t = math::Clamp01(p.age / p.life);
    float size = math::Lerp(b.sizeStart, b.sizeEnd, t);
    Color c = math::Lerp(b.colorStart, b.colorEnd, t);
    if (size <= 0 || c.a <= 0) continue;
    Affine2 pose = Affine2::TRS(p.pos, p.rotation, {size, size});
    Affine2 box{1, 0, 0, -1, -0.5f, 0.5f};  // unit box centred on the particle, y down
    r.DrawSprite(b.sprite.get(), view * pose * box, {1, 1}, c);
  }
}
