#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, Log::Listener> mainListeners;
  std::map<int, Log::Listener> threadedListeners;
  std::deque<std::tuple<LogLevel, std::string, std::string>> pending;
  int nextId = 1;
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> consoleLevel{static_cast<int>(LogLevel::Info)};
};
LogState& State() {
  static LogState s;
  return s;
}
void Deliver(const std::map<int, Log::Listener>& listeners, LogLevel level, const std::string& text,
             const std::string& detail) {
  for (auto& [id, l] : listeners) {
    // A listener that throws must not take the log down with it.
    try {
      l(level, text, detail);
    } catch (...) {
      std::fprintf(stderr, "[log] a log listener threw\n");
    }
  }
}
}  // namespace

const char* Log::LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    case LogLevel::None: return "none";
  }
  return "?";
}

bool Log::ParseLevel(const std::string& name, LogLevel& out) {
  for (int i = 0; i <= static_cast<int>(LogLevel::None); ++i) {
    if (name == LevelName(static_cast<LogLevel>(i))) {
      out = static_cast<LogLevel>(i);
      return true;
    }
  }
  return false;
}

void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = static_cast<int>(minimum); }
LogLevel Log::ConsoleLevel() { return static_cast<LogLevel>(State().consoleLevel.load()); }
void Log::MarkMainThread() {
  std::lock_guard lock(State().mutex);
  State().mainThread = std::this_thread::get_id();
}

void Log::Write(LogLevel level, const std::string& text, const std::string& detail) {
  auto& s = State();
  if (static_cast<int>(level) >= s.consoleLevel.load()) {
    std::fprintf(stderr, "[%s] %s%s%s\n", LevelName(level), text.c_str(), detail.empty() ? "" : " | ",
                 detail.c_str());
  }
  std::map<int, Listener> threaded, mainL;
  bool onMain;
  {
    std::lock_guard lock(s.mutex);
    threaded = s.threadedListeners;
    onMain = std::this_thread::get_id() == s.mainThread;
    if (onMain) {
      mainL = s.mainListeners;
    } else if (!s.mainListeners.empty()) {
      s.pending.emplace_back(level, text, detail);
    }
  }
  Deliver(threaded, level, text, detail);
  if (onMain) Deliver(mainL, level, text, detail);
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception& e, const std::string& where) {
  Write(LogLevel::Exception, e.what(), where);
}
void Log::ExceptionText(const std::string& text, const std::string& detail) {
  Write(LogLevel::Exception, text, detail);
}

int Log::AddListener(Listener l) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().mainListeners[id] = std::move(l);
  return id;
}
int Log::AddThreadedListener(Listener l) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().threadedListeners[id] = std::move(l);
  return id;
}
void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().mainListeners.erase(id);
  State().threadedListeners.erase(id);
}

void Log::DispatchPending() {
  std::unique_lock lock(State().mutex);
  if (State().pending.empty()) return;  // the usual frame: nothing to copy, nothing allocated
  std::deque<std::tuple<LogLevel, std::string, std::string>> batch;
  batch.swap(State().pending);
  std::map<int, Listener> mainL = State().mainListeners;
  lock.unlock();
  for (auto& [level, text, detail] : batch) Deliver(mainL, level, text, detail);
}
