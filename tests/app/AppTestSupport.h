#pragma once
#include <map>
#include <optional>
#include <string>

#include "app/SettingsLoader.h"

// An environment made of a fixed map instead of the process's.
inline SettingsLoader::Environment FakeEnv(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}
