#pragma once
#include <functional>
#include <string>

class SceneObject;

// A template of an object tree: a function that fills a fresh object with components and children.
// Awake and OnEnable of everything built run after the build function returns, so the builder
// can set scene values first.
struct Prefab {
  std::string name;
  std::function<void(SceneObject& root)> build;
  explicit operator bool() const { return bool(build); }
};

SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent);
