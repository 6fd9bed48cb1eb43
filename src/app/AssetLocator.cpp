#include "app/AssetLocator.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string AssetLocator::ExecutableDir() {
#ifdef __EMSCRIPTEN__
  return "/";  // the page's preloaded files sit at the root of its file system
#else
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
#endif
}

namespace {
// Compares the folders on disk, so a symlink or another spelling still matches; a missing folder
// gives false through ec instead of an exception.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}
}  // namespace

std::vector<std::string> AssetLocator::Candidates(const std::string& exeDir, const std::string& installedRelative,
                                                  const std::string& buildDir, const std::string& sourceAssets) {
  std::vector<std::string> out;
  if (exeDir.empty()) return out;
  out.push_back(exeDir + "/assets");
  // With exeDir "/usr/bin", a relative "../share/x" becomes "/usr/share/x"; this works on the text
  // alone, without looking at the disk.
  if (!installedRelative.empty()) out.push_back((fs::path(exeDir) / installedRelative).lexically_normal().string());
  // an installed game never reads the build machine's source tree, even where that still exists
  if (!sourceAssets.empty() && SameFolder(exeDir, buildDir)) out.push_back(sourceAssets);
  return out;
}

std::vector<std::string> AssetLocator::Candidates(const std::string& exeDir) {
  return Candidates(exeDir, PELMORA_INSTALLED_ASSETS, PELMORA_BUILD_DIR, PELMORA_SOURCE_ASSETS);
}

std::string AssetLocator::Find(const std::vector<std::string>& candidates) {
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (fs::is_directory(fs::path(c) / "PelmoraData", ec)) return fs::absolute(c, ec).lexically_normal().string();
  }
  return "";
}

std::string AssetLocator::FileUrl(const std::string& dir) {
  std::error_code ec;
  std::string path = fs::absolute(dir, ec).lexically_normal().string();
  static const char* HEX = "0123456789ABCDEF";
  std::string out = "file://";
  // The unsigned type keeps bytes above 127 from becoming negative indexes into HEX; a space
  // (0x20) becomes "%20".
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  if (out.back() != '/') out += '/';
  return out;
}
