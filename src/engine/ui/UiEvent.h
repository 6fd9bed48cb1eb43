#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// A list of listeners of a control (a click, a new value). Listeners bound in the scene are
// persistent: RemoveAllListeners drops only those that code added. Persistent ones run first,
// then the others, each in the order added; a listener that throws is logged and the rest still run.
template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;

  int AddListener(Fn fn) { return Add(std::move(fn), false); }
  int AddPersistentListener(Fn fn) { return Add(std::move(fn), true); }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.persistent; });
  }
  size_t ListenerCount() const { return listeners_.size(); }
  size_t PersistentListenerCount() const {
    size_t n = 0;
    for (auto& e : listeners_) n += e.persistent ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    // A copy: a listener may add or remove listeners while the event runs.
    std::vector<Entry> list = listeners_;
    for (int pass = 0; pass < 2; ++pass)
      for (auto& e : list)
        if (e.persistent == (pass == 0)) Log::Guard("UI event listener", [&] { e.fn(args...); });
  }

 private:
  struct Entry {
    int id;
    bool persistent;
    Fn fn;
  };
  int Add(Fn fn, bool persistent) {
    listeners_.push_back({nextId_, persistent, std::move(fn)});
    return nextId_++;
  }
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};
