#include "app/AssetLocator.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string AssetLocator::ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> AssetLocator::Candidates(const std::string& exeDir) {
  std::vector<std::string> out;
  if (!exeDir.empty()) {
    out.push_back(exeDir + "/assets");
    // For /usr/bin this gives /usr/share/pelmora.
    out.push_back((fs::path(exeDir).parent_path() / "share" / "pelmora").string());
  }
#ifdef PELMORA_SOURCE_ASSETS
  out.push_back(PELMORA_SOURCE_ASSETS);
#endif
  return out;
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
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      // Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 letter becomes two
      // escapes. The byte must be unsigned, or the shift could give a negative index.
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  if (out.back() != '/') out += '/';
  return out;
}
