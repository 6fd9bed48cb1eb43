#pragma once
#include <string>
#include <vector>

// Finds the packaged assets: beside the executable (build tree), the installed share/pelmora, or the
// source tree as a last resort.
class AssetLocator {
 public:
  static std::string ExecutableDir();  // empty when unknown
  static std::vector<std::string> Candidates(const std::string& exeDir);
  // The first candidate holding PelmoraData/; empty when none does.
  static std::string Find(const std::vector<std::string>& candidates);
  // file:// address of a local directory, ending in '/', with unsafe bytes percent-encoded.
  static std::string FileUrl(const std::string& dir);
};
