// Takes the lock on a directory and holds it until its standard input closes, printing "locked PID",
// "held PID" (another holder has it) or "failed WHY" first. Used by the directory lock test.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/io/DirectoryLock.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dir_lock_holder DIR\n");
    return 2;
  }
  DirectoryLock lock;
  std::string error;
  long holder = 0;
  switch (lock.Acquire(argv[1], &error, &holder)) {
    case DirectoryLock::Result::Locked: std::printf("locked %ld\n", static_cast<long>(::getpid())); break;
    case DirectoryLock::Result::HeldElsewhere: std::printf("held %ld\n", holder); break;
    case DirectoryLock::Result::Failed: std::printf("failed %s\n", error.c_str()); break;
  }
  std::fflush(stdout);
  char c;
  while (::read(STDIN_FILENO, &c, 1) > 0) {
  }
  return 0;
}
