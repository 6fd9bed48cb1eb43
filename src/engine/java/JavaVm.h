#pragma once
#include <string>
#include <vector>

// The process's one Java virtual machine, loaded from libjvm at run time so the program starts and
// plays without a JDK. It cannot be unloaded or started twice: it lives until the process ends.
class JavaVm {
 public:
  struct Options {
    std::vector<std::string> classPath;  // jars and folders
    std::string library;                 // libjvm path; empty: DefaultLibrary()
    std::vector<std::string> extra;      // further options, after the fixed ones
  };

  // Creates the machine on the calling thread, which stays attached. Once per process: a later call
  // returns true and keeps the first machine's options. False with *error set when libjvm cannot be
  // loaded or the machine does not start.
  static bool Start(const Options& options, std::string* error);
  static bool Running();

  // The options the machine gets: signals left to the program, no shared performance file, the class path.
  static std::vector<std::string> MachineOptions(const Options& options);
  // $JAVA_HOME's libjvm when JAVA_HOME is set, else the one of the JDK found at build time.
  static std::string DefaultLibrary();
  // How many threads this process attached to the machine and has not detached yet (for tests).
  static int AttachedForeignThreads();
};
