/*
 * Carries text messages from posting threads to handlers on scene objects. Posting only appends to
 * a queue under one process-wide lock. The hook that Install adds to the engine's input phase
 * calls DeliverPending, which takes the whole queue and hands each message to the first listener
 * matching its object name and operation. The listener list and drop reports are used without the
 * lock, so they belong to the main thread.
 */
#include "engine/java/MessageChannel.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
// One lock for the queues and the current channel, so a thread that posts never meets a channel
// being destroyed. Never destroyed itself: Java threads may post while the process exits.
std::mutex& Lock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
MessageChannel* current = nullptr;  // guarded by Lock()
}  // namespace

MessageChannel::~MessageChannel() {
  // The hook captures this channel, so it must go first. The engine pointer is only compared until
  // it proves to be the current engine.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hookId_);
  std::lock_guard lock(Lock());
  if (current == this) current = nullptr;
}

void MessageChannel::Install(Engine& engine) {
  engine_ = &engine;
  hookId_ = engine.AddHook(Engine::Phase::Input, [this](float) { DeliverPending(); });
}

MessageChannel* MessageChannel::Current() {
  std::lock_guard lock(Lock());
  return current;
}

void MessageChannel::SetCurrent(MessageChannel* channel) {
  std::lock_guard lock(Lock());
  current = channel;
}

void MessageChannel::PostToCurrent(std::string object, std::string operation, std::string argument) {
  {
    std::lock_guard lock(Lock());
    if (current) {
      current->queue_.push_back({std::move(object), std::move(operation), std::move(argument)});
      return;
    }
  }
  Log::Warning("message for " + Log::Quote(object) + "." + Log::Quote(operation) + " arrived with no channel open; dropped");
}

void MessageChannel::Post(std::string object, std::string operation, std::string argument) {
  std::lock_guard lock(Lock());
  queue_.push_back({std::move(object), std::move(operation), std::move(argument)});
}

size_t MessageChannel::PendingCount() const {
  std::lock_guard lock(Lock());
  return queue_.size();
}

void MessageChannel::Listen(Component& owner, const std::string& operation, Handler handler) {
  // Entries whose owner is gone are pruned here; Deliver merely skips them.
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
  for (Listener& l : listeners_) {
    // The match is on the object, not the component: a second component of the same object takes
    // over the operation.
    if (l.owner && l.operation == operation && l.owner->ObjectPtr() == owner.ObjectPtr()) {
      l = Listener{&owner, operation, std::move(handler)};
      return;
    }
  }
  listeners_.push_back({&owner, operation, std::move(handler)});
}

void MessageChannel::DeliverPending() {
  std::vector<Message> batch;
  {
    std::lock_guard lock(Lock());
    if (queue_.empty()) return;  // the usual frame
    // Handlers run after the lock is released. The mutex is not recursive, so a handler that posts
    // would otherwise deadlock.
    batch.swap(queue_);
  }
  for (const Message& m : batch) Deliver(m);
}

void MessageChannel::Deliver(const Message& m) {
  bool objectKnown = false;
  for (size_t i = 0; i < listeners_.size(); ++i) {
    Component* c = listeners_[i].owner.Get();
    if (!c || !c->ObjectPtr() || c->Object().IsDestroyed() || c->Object().name != m.object) continue;
    // Known means a live object of that name listens for something; an object without listeners is
    // reported as missing.
    objectKnown = true;
    if (listeners_[i].operation != m.operation) continue;
    Handler h = listeners_[i].handler;  // a copy: the handler may listen anew and move the list
    Log::Guard("message handler", [&] { h(m.argument); });
    return;
  }
  DropReport& report = drops_[objectKnown ? 1 : 0];
  const auto now = std::chrono::steady_clock::now();
  // With drops of one kind at 0, 10, 20 and 65 seconds, the first is logged, two are counted, and
  // the last is logged with "2 more", whatever names they carried.
  if (report.said && now - report.last < DROP_REPORT_EVERY) {
    ++report.unsaid;  // a flood of them is one line a minute
    return;
  }
  const std::string more =
      report.unsaid > 0 ? " (" + std::to_string(report.unsaid) + " more like it dropped since the last report)" : "";
  report = {now, true, 0};
  if (objectKnown)
    Log::Warning("message: object " + Log::Quote(m.object) + " has no operation " + Log::Quote(m.operation) +
                 "; dropped" + more);
  else
    Log::Warning("message: no object named " + Log::Quote(m.object) + " takes messages; dropped (operation " +
                 Log::Quote(m.operation) + ")" + more);
}
