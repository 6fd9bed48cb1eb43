#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Delayed calls and routines, run on the main thread once per frame. Each entry belongs to an
// owner (a component's life flag); it dies with its owner.
class Scheduler {
 public:
  using RoutineId = uint64_t;

  void Invoke(std::shared_ptr<LifeFlag> owner, std::string name, std::function<void()> fn, double gameSeconds,
              bool realTime = false);
  void CancelInvoke(const LifeFlag* owner, const std::string& name);  // empty name: all of the owner's
  bool IsInvoking(const LifeFlag* owner, const std::string& name) const;

  // Runs the routine at once up to its first wait.
  RoutineId Start(std::shared_ptr<LifeFlag> owner, Routine routine, std::string where = "routine");
  void Stop(RoutineId id);
  void StopAll(const LifeFlag* owner);
  bool IsRunning(RoutineId id) const;

  void Tick();  // runs what is due now (reads Time)
  size_t PendingCount() const { return invokes_.size() + routines_.size(); }
  void Clear();
  ~Scheduler() { Clear(); }

  static Scheduler* Current() { return current_; }
  static void SetCurrent(Scheduler* s) { current_ = s; }

 private:
  struct PendingInvoke {
    std::weak_ptr<LifeFlag> owner;
    const LifeFlag* ownerKey;
    std::string name;
    std::function<void()> fn;
    double due;
    bool realTime;
    uint64_t order;
  };
  struct Running {
    RoutineId id;
    std::weak_ptr<LifeFlag> owner;
    const LifeFlag* ownerKey;
    Routine::Handle handle;
    double resumeAt = 0;
    bool waitsReal = false;
    std::string where;
  };
  bool Resume(Running& r);  // false when the routine ended
  void Arm(Running& r);
  std::vector<PendingInvoke> invokes_;
  std::vector<Running> routines_;
  uint64_t nextOrder_ = 0;
  RoutineId nextId_ = 1;
  static inline Scheduler* current_ = nullptr;
};
