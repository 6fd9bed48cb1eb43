#pragma once
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/SettingsLoader.h"
#include "engine/core/Log.h"

// A fresh directory under /tmp, removed with everything in it when the test ends.
struct AppTempDir {
  std::string path;
  AppTempDir() {
    char name[] = "/tmp/pelmora-app-XXXXXX";
    path = ::mkdtemp(name) ? name : "";
  }
  ~AppTempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// Every log line written while it lives, from any thread.
struct LogCapture {
  std::mutex mutex;
  std::vector<std::string> lines;
  int id;
  LogCapture() {
    id = Log::AddThreadedListener([this](LogLevel level, const std::string& text, const std::string& detail) {
      std::lock_guard<std::mutex> lock(mutex);
      lines.push_back(std::string(Log::LevelName(level)) + ": " + text + (detail.empty() ? "" : " | " + detail));
    });
  }
  ~LogCapture() { Log::RemoveListener(id); }
  std::string All() {
    std::lock_guard<std::mutex> lock(mutex);
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
  }
};

// An environment made of a fixed map instead of the process's.
inline SettingsLoader::Environment FakeEnv(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}
