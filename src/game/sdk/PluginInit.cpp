#include "game/sdk/PluginInit.h"

#include <chrono>
#include <thread>

#include "engine/java/JavaClass.h"

std::shared_ptr<PluginInit> PluginInit::Start(const std::string& className, const std::string& sdkVersion) {
  auto init = std::make_shared<PluginInit>();
  auto call = [init, className, sdkVersion] {
    JavaClass cls(className);
    const bool ok = cls.Found() && cls.CallVoid("init", {JavaArg::Text(sdkVersion)});
    init->Finish(ok ? State::Returned : State::Failed);
  };
#ifdef PELMORA_NO_THREADS
  call();  // a build without threads calls it in place
#else
  // Detached: a plugin stuck in init must not hold the game's exit either; the thread keeps init alive.
  std::thread(std::move(call)).detach();
#endif
  std::unique_lock lock(init->mutex_);
  init->done_.wait_for(lock, std::chrono::milliseconds(CALL_WAIT_MS),
                       [&] { return init->state_.load() != State::Running; });
  return init;
}

void PluginInit::Finish(State s) {
  {
    std::lock_guard lock(mutex_);
    state_ = s;
  }
  done_.notify_all();
}
