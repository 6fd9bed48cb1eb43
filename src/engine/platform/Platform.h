#pragma once
#include <string>
#include <vector>

#include "engine/render/PlatformParts.h"

// The one factory of the platform library: each backend is a folder beside this file, named in the
// build's PELMORA_BACKENDS, and one line in the factory's table.
class Platform {
 public:
  static PlatformParts Open(const PlatformOptions& options);  // an unknown backend: logged, video fails
  // Loads the backend (empty: the build's first) now when it is a module, for the owner that knows
  // early it will open a window or a sound device: work started after it can then overlap the
  // window's opening instead of the loading, which would slow it. Open takes the module from there.
  static void Prepare(const std::string& backend = "");
  static std::vector<std::string> Backends();                 // this build's, the default first

  // Where the store lives when the platform decides it (the page: its folder kept in IndexedDB);
  // empty: wherever the options or the system's data folder say.
  static std::string StoreDir();
  // After a frame: the store's folder is written to the platform's lasting storage where it has one
  // (the page's, at most once a second after a change; at once with now). Nothing elsewhere.
  static void KeepStore(bool now);
};
