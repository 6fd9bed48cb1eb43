#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"

class Engine;

// Owns and advances every tween, in creation order, once per frame in the engine's Tweens phase.
// A tween added before an update is advanced by that update's full delta; one added during an
// update (from a callback) waits for the next update. Callbacks may add, kill and complete tweens.
class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Hooks Update into the engine's Tweens phase (game delta and real delta) and becomes Current.
  void Install(Engine& engine);
  void Uninstall();

  TweenHandle Add(std::shared_ptr<Tween> tween);
  void Update(float gameDt, float realDt);

  // Every tween whose key or target life flag is key. complete: end value plus OnComplete.
  // Tweens that those callbacks create are left alone. Answers how many were ended.
  int KillTweensOf(const void* key, bool complete = false);
  // Jumps every tween of key to its end value; OnComplete only when asked.
  int CompleteTweensOf(const void* key, bool withCallbacks = false);
  bool IsTweening(const void* key) const;
  void KillAll(bool complete = false);
  size_t ActiveCount() const;

  static TweenManager* Current() { return current_; }
  static void SetCurrent(TweenManager* m) { current_ = m; }

 private:
  template <class F>
  int ForEachOf(const void* key, F&& f);
  void Settle();  // moves what was added while busy into the running list
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;  // added while busy, merged after
  int busy_ = 0;                               // nesting of updates and kills in progress
  Engine* engine_ = nullptr;
  int hookId_ = 0;
  static inline TweenManager* current_ = nullptr;
};
