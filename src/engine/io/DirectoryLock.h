#pragma once
#include <string>

// An exclusive lock on a directory, held through a lock file inside it while the object lives, so two
// processes never write the same files at once. The system drops it when the process ends, even on a kill.
class DirectoryLock {
 public:
  static constexpr const char* FILE_NAME = "instance.lock";
  enum class Result { Locked, HeldElsewhere, Failed };

  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock without waiting. HeldElsewhere: another holder has it, its process id in *holder
  // (0 when unknown). Failed: the lock file cannot be made or locked, or something other than a file
  // has its name; *error says why and LastError() gives the errno.
  Result Acquire(const std::string& dir, std::string* error = nullptr, long* holder = nullptr);
  void Release();
  bool Held() const { return fd >= 0; }
  int LastError() const { return lastError; }

 private:
  int fd = -1;
  int lastError = 0;
};
