#pragma once
#include <box2d/box2d.h>

#include <unordered_map>

class ContactRecorder;
class LayerFilter;

// Box2D does not sweep sensors, so a fast body can cross a thin trigger between two steps unseen.
// For continuous dynamic bodies this tests the motion of the step against every trigger it passed.
class SensorSweep {
 public:
  // Before the step: remember where every moving body starts, if any body is continuous.
  void Capture(b2World& world);
  // After the step: report the triggers crossed (or entered) during it.
  void Run(b2World& world, const LayerFilter& filter, ContactRecorder& recorder) const;

 private:
  struct Start {
    b2Vec2 position;
    float angle;
  };
  b2Sweep SweepOf(const b2Body* body) const;
  void SweepFixture(b2World& world, const b2Fixture* fixture, const LayerFilter& filter,
                    ContactRecorder& recorder) const;
  std::unordered_map<const b2Body*, Start> start_;
};
