/*
 * Ties a component to its object's scene: timers and routines go to that scene's scheduler under
 * the component's shared life flag, so the object must be set before they are called. The
 * destructor clears the flag, which its other holders can still read once the component is gone.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform; }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Without an object there is no scene to tell, so only the flag changes.
  if (!object_) return;
  object_->scene->NoteActivityChange();
  object_->scene->RefreshComponent(this);
}

bool Component::IsActiveAndEnabled() const {
  // The object's flag first: in a scene of closed popups it settles most asks without another load.
  return enabled_ && object_ && object_->ActiveInHierarchy() && life_->alive;
}

void Component::Invoke(const std::string& name, std::function<void()> fn, float seconds) {
  object_->scene->scheduler.Invoke(life_, name, std::move(fn), seconds);
}
void Component::CancelInvoke(const std::string& name) {
  object_->scene->scheduler.CancelInvoke(life_.get(), name);
}
bool Component::IsInvoking(const std::string& name) const {
  return object_->scene->scheduler.IsInvoking(life_.get(), name);
}
Scheduler::RoutineId Component::StartRoutine(Routine r) {
  return object_->scene->scheduler.Start(life_, std::move(r), typeid(*this).name());
}
void Component::StopRoutine(Scheduler::RoutineId id) { object_->scene->scheduler.Stop(id); }
void Component::StopAllRoutines() { object_->scene->scheduler.StopAll(life_.get()); }
