/*
 * Keeps two lists, delayed calls and suspended coroutines, and on each Tick runs what has come
 * due, calls before routines. An entry holds its owner's life flag weakly, so waiting here does
 * not keep that flag in memory, and the raw pointer beside it serves for comparison alone.
 * Cancelling or stopping empties an entry's function or handle and leaves the entry in place; Tick
 * erases the emptied ones after each pass, so the indices it works with stay valid while callbacks
 * run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

static bool OwnerAlive(const std::weak_ptr<LifeFlag>& w) {
  auto s = w.lock();
  return s && s->alive;
}

void Scheduler::Invoke(std::shared_ptr<LifeFlag> owner, std::string name, std::function<void()> fn,
                       double seconds, bool realTime) {
  // The deadline is fixed on the chosen clock at the time of the call, and a negative delay counts
  // as zero: at time 10, a delay of -2 falls due at 10.
  double now = realTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  const LifeFlag* key = owner.get();
  invokes_.push_back({owner, key, std::move(name), std::move(fn), now + std::max(0.0, seconds), realTime,
                      nextOrder_++});
}

void Scheduler::CancelInvoke(const LifeFlag* owner, const std::string& name) {
  for (auto& i : invokes_)
    if (i.ownerKey == owner && (name.empty() || i.name == name)) i.fn = nullptr;
}

bool Scheduler::IsInvoking(const LifeFlag* owner, const std::string& name) const {
  for (auto& i : invokes_)
    if (i.fn && i.ownerKey == owner && (name.empty() || i.name == name)) return true;
  return false;
}

void Scheduler::Arm(Running& r) {
  // A timed wait is counted from the moment the routine suspends, not from its previous deadline:
  // a routine that resumes at 5.02 and waits 1 second aims for 6.02. The other kinds need no
  // deadline, since Tick judges them afresh each time.
  auto& w = r.handle.promise().wait;
  if (w.kind == Wait::Kind::GameSeconds) {
    r.resumeAt = Time::timeAsDouble() + w.seconds;
    r.waitsReal = false;
  } else if (w.kind == Wait::Kind::RealSeconds) {
    r.resumeAt = Time::unscaledTimeAsDouble() + w.seconds;
    r.waitsReal = true;
  }
}

// On false the finished coroutine frame still exists, and the caller must destroy it, as Start and
// Tick do.
bool Scheduler::Resume(Running& r) {
  r.handle.resume();
  if (r.handle.done()) {
    // The stored error is rethrown so that the handlers can tell a std::exception from anything
    // else; the routine counts as ended either way.
    if (auto e = r.handle.promise().error) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        Log::Exception(ex, r.where);
      } catch (...) {
        Log::ExceptionText("unknown exception", r.where);
      }
    }
    return false;
  }
  Arm(r);
  return true;
}

Scheduler::RoutineId Scheduler::Start(std::shared_ptr<LifeFlag> owner, Routine routine, std::string where) {
  // The answer 0 means nothing is left to run: the routine was not valid, or it ended in its first
  // step. Real ids start at 1.
  if (!routine.Valid()) return 0;
  Running r{nextId_++, owner, owner.get(), routine.Release(), 0, false, std::move(where)};
  if (!Resume(r)) {
    r.handle.destroy();
    return 0;
  }
  RoutineId id = r.id;
  routines_.push_back(std::move(r));
  return id;
}

void Scheduler::Stop(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

void Scheduler::StopAll(const LifeFlag* owner) {
  for (auto& r : routines_)
    if (r.ownerKey == owner && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (auto& r : routines_)
    if (r.id == id && r.handle) return true;
  return false;
}

void Scheduler::Tick() {
  // Delayed calls due now, in the order they fall due; calls added meanwhile wait for the next tick.
  size_t n = invokes_.size();
  // Indices rather than pointers, because a callback may add calls and make the vector move its
  // elements.
  std::vector<size_t> due;
  for (size_t i = 0; i < n; ++i) {
    auto& inv = invokes_[i];
    double now = inv.realTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    // The small slack lets a clock that rounding left just short of the deadline still count as
    // having reached it.
    if (inv.fn && inv.due <= now + 1e-9) due.push_back(i);
  }
  // Equal deadlines fall back to the order of scheduling: entries (due 2.0, order 7), (2.0, 4) and
  // (1.5, 9) run as 9, 4, 7.
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due
                                              : invokes_[a].order < invokes_[b].order;
  });
  for (size_t i : due) {
    // Asked again here because an earlier call in this same pass may have cancelled this one or
    // ended its owner.
    if (!invokes_[i].fn || !OwnerAlive(invokes_[i].owner)) continue;
    auto fn = std::move(invokes_[i].fn);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; the sweep
    // below and IsInvoking take an empty one as spent.
    invokes_[i].fn = nullptr;
    Log::Guard(invokes_[i].name.c_str(), fn);
  }
  std::erase_if(invokes_, [](const PendingInvoke& i) { return !i.fn || !OwnerAlive(i.owner); });

  // Routines whose wait is over.
  size_t m = routines_.size();
  // Routines started during this pass land beyond m; they have had their first step in Start and
  // are next looked at in the following Tick.
  for (size_t i = 0; i < m; ++i) {
    if (!routines_[i].handle) continue;
    if (!OwnerAlive(routines_[i].owner)) {
      routines_[i].handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    auto& w = routines_[i].handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case Wait::Kind::NextFrame: ready = true; break;
      case Wait::Kind::GameSeconds: ready = Time::timeAsDouble() + 1e-9 >= routines_[i].resumeAt; break;
      case Wait::Kind::RealSeconds: ready = Time::unscaledTimeAsDouble() + 1e-9 >= routines_[i].resumeAt; break;
      case Wait::Kind::Until: {
        Log::Guard("routine wait", [&] { ready = !w.until || w.until(); });
        break;
      }
    }
    if (!ready) continue;
    // Resume may start new routines (push_back): work on a moved-out copy.
    Running r = std::move(routines_[i]);
    // Moving a coroutine handle merely copies it, so the slot is emptied by hand; otherwise two
    // entries would refer to one frame.
    routines_[i].handle = {};
    if (Resume(r)) {
      routines_[i] = std::move(r);
    } else {
      r.handle.destroy();
    }
  }
  std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Scheduler::Clear() {
  invokes_.clear();
  // Handles do not own their frames, so each frame must be destroyed before the list is dropped,
  // or it would leak.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
}
