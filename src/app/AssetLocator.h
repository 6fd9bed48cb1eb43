#pragma once
#include <string>
#include <vector>

// Finds the packaged assets: beside the executable (build tree), in the installed data folder found
// from the executable's own place, or, for the build folder only, in the source tree.
class AssetLocator {
 public:
  static std::string ExecutableDir();  // empty when unknown
  // buildDir: the folder the game was built in; only an executable there falls back to sourceAssets.
  static std::vector<std::string> Candidates(const std::string& exeDir, const std::string& installedRelative,
                                             const std::string& buildDir, const std::string& sourceAssets);
  // The candidates of this build: the install layout and the build and source folders it was built with.
  static std::vector<std::string> Candidates(const std::string& exeDir);
  // The first candidate holding PelmoraData/; empty when none does.
  static std::string Find(const std::vector<std::string>& candidates);
  // file:// address of a local directory, ending in '/', with unsafe bytes percent-encoded.
  static std::string FileUrl(const std::string& dir);
};
