#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Component;
class Scene;

// One address per component type, so a lookup can be remembered without naming the type at run time.
template <class T>
inline const char componentTypeKey = 0;

// A node of the scene: name, tag, layer, activity, a transform, components and ordered children.
// The scene owns every object; an object owns its components and children.
class SceneObject {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform;
  Scene* const scene;

  bool activeSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t index) const;
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  SceneObject* Find(std::string_view path) const;  // "A/B/C" below this object
  std::string Path() const;                        // from the scene root, "A/B/C"
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(int(1 << 30)); }
  // Moves under newParent (nullptr = scene root); keeps the world pose unless told not to.
  void SetParent(SceneObject* newParent, bool keepWorldPose = true);
  bool IsChildOf(const SceneObject* ancestor) const;
  SceneObject* CreateChild(std::string childName);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool IsDestroyed() const { return !life_->alive; }
  bool IsDestroyQueued() const { return destroyQueued_; }
  const std::shared_ptr<LifeFlag>& Life() const { return life_; }

 private:
  friend class Scene;
  void AttachComponent(Component* c);
  void PropagateActivity(bool wasActive);
  // Recomputes activeInHierarchy_ here and below, where it changed.
  void UpdateHierarchyActivity();
  // Called when a component is added or leaves components_: remembered lookups may be wrong now.
  void ForgetLookups() { lookups_.clear(); }
  Component* FindByCast(const void* key, Component* (*cast)(Component*)) const;
  struct Lookup {
    const void* key;
    Component* found;  // null: none of that type
  };
  mutable std::vector<Lookup> lookups_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeFlag> life_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // kept up to date: asked for by every component every frame
  bool destroyQueued_ = false;
};

#include "engine/core/Component.h"

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  components_.push_back(std::move(c));
  AttachComponent(raw);
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  // The first live component of type T, remembered per type: the cast runs once per object and type.
  Component* c = FindByCast(&componentTypeKey<T>, [](Component* x) -> Component* { return ComponentCast<T>(x); });
  return static_cast<T*>(c);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  for (auto& ch : children_) {
    auto sub = ch->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}
