#pragma once
#include <string>
#include <vector>

#include "engine/render/PlatformParts.h"

// The one factory of the platform library: each backend is a folder beside this file and one line
// in its table.
class Platform {
 public:
  static PlatformParts Open(const PlatformOptions& options);  // an unknown backend: logged, video fails
  static std::vector<std::string> Backends();                 // this build's, the default first
};
