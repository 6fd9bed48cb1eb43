/*
 * Runs the life of a tree of objects and their components. Registering a component gives it its
 * place in creation order, and RefreshComponent then calls Awake, OnEnable or OnDisable to match
 * its state, at once or when the outermost batch closes. RunStartAndUpdate drives the frame over
 * the same ordered list. Destroy only marks and queues; FlushDestroys makes the final calls and
 * frees. Callbacks go through Log::Guard, so one that throws does not stop the others.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

Scene::Scene() : root_(std::make_unique<SceneObject>(this, "")) {}

Scene::~Scene() {
  // Makes RefreshComponent return at once, so callbacks that switch things during teardown wake
  // nothing.
  tearingDown_ = true;
  // Children first, so OnDestroy of a component still sees its scene alive.
  TearDown(root_.get());
  scheduler.Clear();
  root_.reset();
}

// Makes the final calls and clears the life flags but frees nothing; the caller does that
// afterwards. OnDisable goes only to components whose OnEnable was called, OnDestroy only to those
// that were awoken.
void Scene::TearDown(SceneObject* obj) {
  for (auto& ch : obj->children_) TearDown(ch.get());
  for (auto& c : obj->components_) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      Log::Guard("OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_) Log::Guard("OnDestroy", [&] { c->OnDestroy(); });
    c->life_->alive = false;
  }
  obj->life_->alive = false;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  if (!parent) parent = root_.get();
  auto obj = std::make_unique<SceneObject>(this, std::move(name));
  SceneObject* raw = obj.get();
  raw->parent_ = parent;
  raw->activeInHierarchy_ = parent->activeInHierarchy_;
  parent->children_.push_back(std::move(obj));
  NoteChange();
  return raw;
}

// The batch holds back Awake and OnEnable until build has returned. If build throws, the error is
// logged, the batch still closes and the partly built object stays in the tree and is returned.
SceneObject* Scene::Instantiate(const Prefab& prefab, SceneObject* parent) {
  BeginBatch();
  SceneObject* obj = CreateObject(prefab.name, parent);
  if (prefab.build) Log::Guard(("Instantiate " + prefab.name).c_str(), [&] { prefab.build(*obj); });
  EndBatch();
  return obj;
}

SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent) {
  Scene* s = parent ? parent->scene : Scene::Current();
  PELMORA_ASSERT(s, "Instantiate needs a scene");
  return s->Instantiate(prefab, parent);
}

void Scene::RegisterComponent(Component* c) {
  NoteChange();
  // Set before the refresh, because a deferred component is sorted by it in EndBatch.
  c->order_ = nextOrder_++;
  components_.push_back(c);
  RefreshComponent(c);
}

void Scene::RefreshComponent(Component* c) {
  if (tearingDown_ || !c->life_->alive || c->destroyQueued_) return;
  if (batch_ > 0) {
    // A component refreshed several times during a batch is listed once; its state is read when
    // the batch closes.
    if (std::find(deferred_.begin(), deferred_.end(), c) == deferred_.end()) deferred_.push_back(c);
    return;
  }
  SceneObject* o = c->object_;
  bool objectActive = o->ActiveInHierarchy() && !o->destroyQueued_;
  if (objectActive && !c->awoken_) {
    // The flags are set before their callbacks, so a callback that leads back here for the same
    // component does not run twice.
    c->awoken_ = true;
    Log::Guard("Awake", [&] { c->Awake(); });
    if (!c->life_->alive || c->destroyQueued_) return;
    objectActive = o->ActiveInHierarchy();  // Awake may have switched things off
  }
  bool want = objectActive && c->enabled_ && c->awoken_;
  if (want && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    Log::Guard("OnEnable", [&] { c->OnEnable(); });
  } else if (!want && c->enabledCalled_) {
    c->enabledCalled_ = false;
    Log::Guard("OnDisable", [&] { c->OnDisable(); });
  }
}

void Scene::EndBatch() {
  // Only the outermost EndBatch drains: with two batches open, the inner one takes the count from
  // 2 to 1 and returns.
  if (--batch_ > 0) return;
  batch_ = 0;
  // Refreshing may open new batches (a component instantiating in Awake); drain until calm.
  while (!deferred_.empty()) {
    // Taken out first, since a refresh may add to deferred_ while this list is being walked.
    auto list = std::move(deferred_);
    deferred_.clear();
    std::sort(list.begin(), list.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (Component* c : list) RefreshComponent(c);
  }
}

void Scene::Destroy(SceneObject* obj, float delaySeconds) {
  if (!obj || obj->IsDestroyed() || obj == root_.get()) return;
  if (delaySeconds > 0) {
    Ref<SceneObject> ref(obj);
    // The Ref reads as null if the object went before the delay ran out, and the call then does
    // nothing.
    scheduler.Invoke(obj->Life(), "Destroy", [this, ref] {
      if (ref) Destroy(ref.Get());
    }, delaySeconds);
    return;
  }
  if (obj->destroyQueued_) return;
  NoteActivityChange();
  destroyQueue_.push_back(Ref<SceneObject>(obj));
  // Only the top object is queued, but its whole subtree is marked, so components below it are not
  // woken any more and FlushDestroys leaves them to go with their object.
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyQueued_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
}

void Scene::Destroy(Component* c, float delaySeconds) {
  if (!c || c->IsDestroyed() || c->destroyQueued_) return;
  if (delaySeconds > 0) {
    Ref<Component> ref(c);
    scheduler.Invoke(c->Life(), "Destroy", [this, ref] {
      if (ref) Destroy(ref.Get());
    }, delaySeconds);
    return;
  }
  NoteActivityChange();
  c->destroyQueued_ = true;
  componentDestroyQueue_.push_back(c);
}

void Destroy(SceneObject* obj, float delaySeconds) {
  if (obj) obj->scene->Destroy(obj, delaySeconds);
}
void Destroy(Component* c, float delaySeconds) {
  if (c && c->ObjectPtr()) c->Object().scene->Destroy(c, delaySeconds);
}

void Scene::DestroyNow(SceneObject* obj) {
  NoteActivityChange();
  TearDown(obj);
  // Slots are nulled rather than erased so that positions hold until FlushDestroys compacts the
  // list. This must come before the erase below, which frees the components whose flags are read
  // here.
  for (auto*& c : components_) {
    if (c && !c->life_->alive) c = nullptr;
  }
  SceneObject* parent = obj->parent_;
  auto& v = parent->children_;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == obj; });
  if (it != v.end()) v.erase(it);
}

// Runs at most 64 rounds, so OnDestroy calls that keep queueing more cannot hang the frame; what
// is left waits for the next call.
void Scene::FlushDestroys() {
  // OnDestroy may destroy more; loop until nothing is queued.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (!c->life_->alive) continue;
      // A component whose object is queued too goes with its object.
      if (c->object_->destroyQueued_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Log::Guard("OnDisable", [&] { c->OnDisable(); });
      }
      if (c->awoken_) Log::Guard("OnDestroy", [&] { c->OnDestroy(); });
      c->life_->alive = false;
      NoteActivityChange();
      // The list slot and the object's remembered lookups hold plain pointers, so both are dropped
      // before erase_if frees the component.
      for (auto*& e : components_)
        if (e == c) e = nullptr;
      c->object_->ForgetLookups();
      auto& v = c->object_->components_;
      std::erase_if(v, [&](auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    // A parent and its child may both be queued; if the parent went first, the child's Ref is null
    // and is skipped.
    for (auto& r : objs)
      if (r) DestroyNow(r.Get());
  }
  std::erase(components_, nullptr);
}

template <class Trusted, class Visit>
void Scene::ForEachLive(size_t n, Trusted&& trusted, Visit&& visit) {
  // Most of the scene sleeps (closed popups, pages): while nothing has been switched, moved or queued,
  // the components live when the list was made are the ones that may run, and still pass the checks
  // visit would make, so trusted is called on those alone.
  if (liveSeen_ != activityChanges_ || liveChecked_ > components_.size()) {
    live_.clear();
    liveChecked_ = 0;
    liveSeen_ = activityChanges_;
  }
  for (; liveChecked_ < components_.size(); ++liveChecked_)  // those added since: only they are new
    if (Component* c = components_[liveChecked_]; c && c->IsActiveAndEnabled() && !c->destroyQueued_)
      live_.push_back(liveChecked_);
  // With live_ at 2, 5, 9 and n at 10, a callback of 2 that enables 7 changes the count, so 3 to 9
  // are visited with full checks and 7 still runs in its place.
  const uint64_t seen = activityChanges_;
  for (size_t k = 0; k < live_.size() && live_[k] < n; ++k) {
    size_t i = live_[k];
    trusted(components_[i]);
    if (activityChanges_ != seen) {
      // Something was switched, moved or queued: the rest are checked one by one, as they come.
      for (size_t j = i + 1; j < n; ++j) visit(components_[j]);
      return;
    }
  }
}

void Scene::RunStartAndUpdate() {
  // Fixed for both passes: a component added by a Start or Update waits for the next call. All
  // Starts of a call come before its first Update.
  size_t n = components_.size();
  auto start = [](Component* c) {
    // Set before the call, so a Start that throws is not repeated and Update still follows.
    c->started_ = true;
    Log::Guard("Start", [&] { c->Start(); });
  };
  auto update = [](Component* c) { Log::Guard("Update", [&] { c->Update(); }); };
  ForEachLive(
      n, [&](Component* c) { if (!c->started_) start(c); },
      [&](Component* c) { if (c && !c->started_ && c->IsActiveAndEnabled() && !c->destroyQueued_) start(c); });
  ForEachLive(
      n, [&](Component* c) { if (c->started_) update(c); },
      [&](Component* c) { if (c && c->started_ && c->IsActiveAndEnabled() && !c->destroyQueued_) update(c); });
}

size_t Scene::ObjectCount() const {
  size_t n = 0;
  std::vector<const SceneObject*> stack{root_.get()};
  while (!stack.empty()) {
    auto* o = stack.back();
    stack.pop_back();
    n += 1;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  // The root is not counted. Objects queued for destruction are, until they are flushed.
  return n - 1;
}

size_t Scene::ComponentCount() const {
  return size_t(std::count_if(components_.begin(), components_.end(), [](Component* c) { return c != nullptr; }));
}
