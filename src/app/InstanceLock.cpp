#include "app/InstanceLock.h"

#include <cerrno>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

std::unique_ptr<DirectoryLock> InstanceLock::Take(const std::string& dataDir) {
  auto lock = std::make_unique<DirectoryLock>();
  std::string error;
  long holder = 0;
  switch (lock->Acquire(dataDir, &error, &holder)) {
    case DirectoryLock::Result::Locked:
      break;
    case DirectoryLock::Result::HeldElsewhere:
      Log::Error("pelmora is already running with the data directory " + dataDir +
                 (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                 "; close that game first, or start this one with another --data-dir");
      return nullptr;
    case DirectoryLock::Result::Failed:
      if (lock->LastError() == EROFS) {
        // Left to us: on a read-only disk no game can write the folder, so there is no progress to guard.
        Log::Warning("data: " + dataDir + " is on a read-only disk (" + error + "); nothing is saved this run");
        return lock;
      }
      if (lock->LastError() == ENOENT || lock->LastError() == ENOTDIR) {
        // The folder could not be made (already said): no game can save there, so none needs the lock.
        Log::Info("data: no lock on " + dataDir + ", which does not exist; nothing is saved this run");
        return lock;
      }
      Log::Error("pelmora cannot lock the data directory " + dataDir + " (" + error +
                 "), so it does not start: unlocked, a second game could overwrite this one's progress. Remove what "
                 "is in the way or give your user write access to it, or start with another --data-dir");
      return nullptr;
  }
  // With the lock held no other game writes here, so a temporary file is what a killed run left.
  if (int removed = Files::RemoveStaleTemporaries(dataDir); removed > 0) {
    Log::Info("data: removed " + std::to_string(removed) + " temporary files left by an interrupted run");
  }
  return lock;
}
