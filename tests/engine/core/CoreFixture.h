#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"

// An engine on a manual clock, stepping 1/60 s per frame.
struct CoreFixture {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  Scene& scene = engine.scene();
  void Frames(int n) { engine.RunFrames(n); }
};

// Records every lifecycle call as "name:Callback".
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string name;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void Note(const char* what) { log->push_back(name + ":" + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};
