#pragma once
#include <memory>
#include <string>

#include "engine/io/DirectoryLock.h"

// One game per data folder: a second one would overwrite the first one's progress with its own.
class InstanceLock {
 public:
  // The lock on dataDir, with what a killed run left there cleared away; nullptr, after one error that
  // says why, when the game must not start (another game holds it, or it cannot be taken).
  static std::unique_ptr<DirectoryLock> Take(const std::string& dataDir);
};
