#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

class SceneObject;
class Transform;
struct Collision2D;

// Behaviour attached to a scene object. Lifecycle: Awake (created, first time active), OnEnable,
// Start (once, before its first Update), Update (every frame while enabled and active), OnDisable,
// OnDestroy. Physics contacts arrive after the fixed step.
class Component {
 public:
  Component() : life_(std::make_shared<LifeFlag>()) {}
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *object_; }
  SceneObject* ObjectPtr() const { return object_; }
  Transform& transform() const;
  template <class T>
  T* GetComponent() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return !life_->alive; }
  const std::shared_ptr<LifeFlag>& Life() const { return life_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(const Collision2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}

  // Delayed calls on game time; they die with the component.
  void Invoke(const std::string& name, std::function<void()> fn, float seconds);
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    T* self = static_cast<T*>(this);
    Invoke(MethodKey(method), [self, method] { (self->*method)(); }, seconds);
  }
  void CancelInvoke(const std::string& name = "");
  template <class T>
  void CancelInvoke(void (T::*method)()) { CancelInvoke(MethodKey(method)); }
  bool IsInvoking(const std::string& name = "") const;
  template <class T>
  bool IsInvoking(void (T::*method)()) const { return IsInvoking(MethodKey(method)); }

  Scheduler::RoutineId StartRoutine(Routine r);
  void StopRoutine(Scheduler::RoutineId id);
  void StopAllRoutines();

  template <class M>
  static std::string MethodKey(M method) {
    std::string k(sizeof(M), '\0');
    std::memcpy(k.data(), &method, sizeof(M));
    return "#" + k;
  }

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
  std::shared_ptr<LifeFlag> life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyQueued_ = false;
  uint64_t order_ = 0;
};

#include "engine/core/SceneObject.h"

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
