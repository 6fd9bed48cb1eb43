#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Every log line written while it lives, from any thread, as it is written (no dispatch needed).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text, detail;
  };

  LogCapture() {
    // The listener owns the lines too: a thread may still be delivering one as the capture goes.
    id_ = Log::AddThreadedListener(
        [shared = shared_](LogLevel level, const std::string& text, const std::string& detail) {
          std::lock_guard lock(shared->mutex);
          shared->lines.push_back({level, text, detail});
        });
  }
  ~LogCapture() { Log::RemoveListener(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lines;
  }
  // Texts of the lines at exactly this level.
  std::vector<std::string> Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& l : Lines())
      if (l.level == level) out.push_back(l.text);
    return out;
  }
  std::vector<std::string> Warnings() const { return Texts(LogLevel::Warning); }
  // Errors and exceptions alike: both say something went wrong.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const Line& l : Lines())
      if (l.level == LogLevel::Error || l.level == LogLevel::Exception) out.push_back(l.text);
    return out;
  }
  // One "level: text | detail" line per entry, for searching and for failure messages.
  std::string All() const {
    std::string out;
    for (const Line& l : Lines())
      out += std::string(Log::LevelName(l.level)) + ": " + l.text + (l.detail.empty() ? "" : " | " + l.detail) + "\n";
    return out;
  }
  // Whether the text of any line at this level or above holds part.
  bool Mentions(const std::string& part, LogLevel atLeast = LogLevel::Info) const {
    for (const Line& l : Lines())
      if (l.level >= atLeast && l.text.find(part) != std::string::npos) return true;
    return false;
  }
  void Clear() {
    std::lock_guard lock(shared_->mutex);
    shared_->lines.clear();
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::vector<Line> lines;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  int id_ = 0;
};
