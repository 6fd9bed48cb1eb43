#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneObject.h"

// Owns every scene object, keeps components in creation order and runs their lifecycle.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& Root() { return *root_; }
  SceneObject* Find(std::string_view path) const { return root_->Find(path); }
  SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent);

  // Deferred to the end of the frame (FlushDestroys). A delay in game seconds is allowed.
  void Destroy(SceneObject* obj, float delaySeconds = 0);
  void Destroy(Component* c, float delaySeconds = 0);
  void FlushDestroys();

  // While a batch is open, Awake/OnEnable wait; EndBatch runs them in creation order.
  void BeginBatch() { ++batch_; }
  void EndBatch();

  void RunStartAndUpdate();  // Start for those that need it, then Update, in creation order
  template <class F>
  void ForEachActiveComponent(F&& f) const {
    for (Component* c : components_)
      if (c && c->IsActiveAndEnabled()) f(c);
  }
  size_t ObjectCount() const;
  size_t ComponentCount() const;

  void RefreshComponent(Component* c);  // runs Awake/OnEnable/OnDisable to match its state

  // Counts changes to what the tree holds and shows: an object made, moved, reordered, switched on or
  // off, queued for destruction or gone; a component added, switched, queued or gone. Poses and other
  // fields are not counted. Lists worked out from the tree stay good while this stays the same.
  uint64_t Changes() const { return changes_; }
  void NoteChange() { ++changes_; }
  // A change after which a component may start or stop running (switched, moved, queued or gone); a
  // component added is not one, it is looked at on its own.
  void NoteActivityChange() {
    ++changes_;
    ++activityChanges_;
  }
  void RegisterComponent(Component* c);

  Scheduler scheduler;

  static Scene* Current() { return current_; }
  static void SetCurrent(Scene* s) { current_ = s; }

 private:
  void DestroyNow(SceneObject* obj);
  void TearDown(SceneObject* obj);
  // Calls visit on each of the first n components that may run, in creation order; trusted instead,
  // which may skip visit's checks of activity, on those known live.
  template <class Trusted, class Visit>
  void ForEachLive(size_t n, Trusted&& trusted, Visit&& visit);
  std::unique_ptr<SceneObject> root_;
  std::vector<Component*> components_;
  std::vector<Component*> deferred_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int batch_ = 0;
  uint64_t nextOrder_ = 0;
  uint64_t changes_ = 0;
  uint64_t activityChanges_ = 0;
  // Indices in components_ of those active, enabled and not queued, as they stood at activity change
  // count liveSeen_, for the first liveChecked_ components.
  std::vector<size_t> live_;
  uint64_t liveSeen_ = UINT64_MAX;
  size_t liveChecked_ = 0;
  bool tearingDown_ = false;
  static inline Scene* current_ = nullptr;
};

// Shortcuts on the current scene, for game code.
void Destroy(SceneObject* obj, float delaySeconds = 0);
void Destroy(Component* c, float delaySeconds = 0);
