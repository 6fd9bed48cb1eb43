#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class Component;
class Engine;

// Text messages to named scene objects from outside the frame (the Java side): posted from any
// thread, queued under a lock, delivered on the main thread at the start of the next frame to the
// component that listens for that operation on the object of that name.
class MessageChannel {
 public:
  using Handler = std::function<void(const std::string& argument)>;

  MessageChannel() = default;
  ~MessageChannel();
  MessageChannel(const MessageChannel&) = delete;
  MessageChannel& operator=(const MessageChannel&) = delete;

  // Delivery at the start of every frame of this engine, before input and updates.
  void Install(Engine& engine);

  // Any thread. Dropped with a warning when no channel is current.
  static void PostToCurrent(std::string object, std::string operation, std::string argument);
  void Post(std::string object, std::string operation, std::string argument);

  // Main thread. The handler runs for messages naming owner's object and this operation; it goes
  // with the component. A later Listen for the same object and operation replaces it.
  void Listen(Component& owner, const std::string& operation, Handler handler);

  // Main thread: every message queued before the call, in order; one for an object or operation
  // nobody listens for is dropped, with a warning at most once a minute for each of the two. Messages
  // posted meanwhile wait for the next call.
  void DeliverPending();
  size_t PendingCount() const;

  static MessageChannel* Current();
  static void SetCurrent(MessageChannel* channel);

 private:
  struct Message {
    std::string object, operation, argument;
  };
  struct Listener {
    Ref<Component> owner;
    std::string operation;
    Handler handler;
  };
  // Dropped messages of one kind (no such object, no such operation) are said once a minute.
  struct DropReport {
    std::chrono::steady_clock::time_point last{};
    bool said = false;
    long unsaid = 0;
  };
  static constexpr std::chrono::seconds DROP_REPORT_EVERY{60};
  void Deliver(const Message& m);
  DropReport drops_[2];
  std::vector<Message> queue_;  // guarded by the channel lock
  std::vector<Listener> listeners_;
  Engine* engine_ = nullptr;
  int hookId_ = 0;
};
