/*
 * Implements a node of the scene tree: its activity, its place among siblings, path searches and
 * component lookups. A parent owns its children, so moving a node means handing over its
 * unique_ptr. A change of activity takes two steps: the flags of the whole subtree are worked out
 * first, then the scene refreshes each component, so callbacks see the tree in its new state.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

SceneObject::SceneObject(Scene* s, std::string n)
    : name(std::move(n)), transform(this), scene(s), life_(std::make_shared<LifeFlag>()) {}

SceneObject::~SceneObject() {
  // Cleared first, so Refs to this object already read null while its children and components are
  // being freed.
  life_->alive = false;
  lookups_.clear();
  children_.clear();
  components_.clear();
}

void SceneObject::UpdateHierarchyActivity() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below changes either
  activeInHierarchy_ = now;
  for (auto& ch : children_) ch->UpdateHierarchyActivity();
}

// The argument is ignored: RefreshComponent works out from each component's own state what to
// call.
void SceneObject::PropagateActivity(bool) {
  for (auto& c : components_) scene->RefreshComponent(c.get());
  for (auto& ch : children_) ch->PropagateActivity(true);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene->NoteActivityChange();
  UpdateHierarchyActivity();
  PropagateActivity(active);
}

SceneObject* SceneObject::Child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Takes the first living child of each name and does not go back: if the first "a" has no "b",
// "a/b" gives null even when a second "a" has one. An empty path gives null, and "a/" finds the
// same as "a".
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name == part && !ch->IsDestroyed()) {
        next = ch.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

std::string SceneObject::Path() const {
  std::string p;
  // Stops below the root, whose own path is empty, so the result can be given to Scene::Find.
  for (const SceneObject* o = this; o && o->parent_; o = o->parent_) p = p.empty() ? o->name : o->name + "/" + p;
  return p;
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return int(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  int cur = SiblingIndex();
  auto self = std::move(v[cur]);
  v.erase(v.begin() + cur);
  // The index counts after removal: in a, b, c, moving a to 1 gives b, a, c. Anything too large
  // means last.
  index = std::clamp(index, 0, int(v.size()));
  v.insert(v.begin() + index, std::move(self));
  if (index != cur) scene->NoteChange();
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
  if (!newParent) newParent = &scene->Root();
  // Moving under itself or a descendant would cut the subtree off from the tree. The root also
  // stops here, so parent_ is not null below.
  if (newParent == parent_ || newParent == this || newParent->IsChildOf(this)) return;
  bool wasActive = ActiveInHierarchy();
  // Read before the move, while the old parent still determines the world pose.
  Vec3 pos = transform.Position();
  float rot = transform.Rotation();
  Vec2 scale = transform.LossyScale();
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
  // Holds ownership between the two lists; without it the erase would free this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  v.erase(it);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  scene->NoteActivityChange();
  UpdateHierarchyActivity();
  if (keepWorldPose) {
    transform.SetPosition(pos);
    transform.SetRotation(rot);
    // A world scale of 6 under a parent scaled by 2 becomes 3 locally; a parent scale of 0 keeps
    // the world value instead of dividing.
    Vec2 ps = newParent->transform.LossyScale();
    transform.localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                            transform.localScale.z};
  }
  // Comes last, so OnEnable and OnDisable see the new parent and pose.
  if (wasActive != ActiveInHierarchy()) PropagateActivity(!wasActive);
}

SceneObject* SceneObject::CreateChild(std::string childName) { return scene->CreateObject(std::move(childName), this); }

// Remembers one answer per key, including null for "none", so a key must stand for the same cast
// each time. The first match in component order wins.
Component* SceneObject::FindByCast(const void* key, Component* (*cast)(Component*)) const {
  for (const Lookup& l : lookups_)
    if (l.key == key) {
      if (!l.found || !l.found->IsDestroyed()) return l.found;
      break;  // the remembered one is being destroyed: a later one may answer now
    }
  Component* found = nullptr;
  for (auto& c : components_)
    if (!c->IsDestroyed() && cast(c.get())) {
      found = c.get();
      break;
    }
  for (Lookup& l : lookups_)
    if (l.key == key) {
      l.found = found;
      return found;
    }
  lookups_.push_back({key, found});
  return found;
}

void SceneObject::AttachComponent(Component* c) {
  // A remembered null would otherwise hide the new component.
  ForgetLookups();
  scene->NoteChange();
  // Must be set before registering, which may run Awake at once and reads the object's activity.
  c->object_ = this;
  scene->RegisterComponent(c);
}
