#pragma once
#include <string>
#include <vector>

#include "engine/render/PlatformParts.h"

// The one factory of the platform library: each backend is a folder beside this file, named in the
// build's PELMORA_BACKENDS, and one line in the factory's table.
class Platform {
 public:
  static PlatformParts Open(const PlatformOptions& options);  // an unknown backend: logged, video fails
  static std::vector<std::string> Backends();                 // this build's, the default first
};
