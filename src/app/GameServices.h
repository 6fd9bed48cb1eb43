#pragma once
#include <memory>
#include <string>

class AudioBackend;
class AudioSystem;
class Engine;
class EventSystem;
class Http;
class PhysicsWorld;
class PreferenceStore;
class TweenManager;

// The engine services the game runs on, installed on one engine in the order the frame needs:
// event system, preference store (committed at the end of every frame), HTTP (polled, or waited
// for in a headless run so a request completes in the frame that sent it), tweens, physics, audio.
// Teardown: ReleaseHooks() while the engine lives, then the engine, then this object.
class GameServices {
 public:
  struct Options {
    std::string dataDir;  // holds prefs.sqlite
    bool headless = false;
  };
  GameServices(Engine& engine, const Options& options, std::unique_ptr<AudioBackend> audioBackend);
  ~GameServices();  // commits the store last
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  void ReleaseHooks();  // the parts that unhook from a live engine

  std::unique_ptr<EventSystem> events;
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<Http> http;
  std::unique_ptr<TweenManager> tweens;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<AudioSystem> audio;
};
