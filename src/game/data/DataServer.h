#pragma once
#include <string>

// Where the remote sheets live. The app sets the base address from its settings; its path ends in
// "PelmoraData/".
class DataServer {
 public:
  static const std::string& BaseUrl() { return baseUrl_; }
  static void SetBaseUrl(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';  // the sheet name is appended directly
    baseUrl_ = std::move(url);
  }
  static std::string SheetUrl(const std::string& name) { return baseUrl_ + name + ".csv"; }

 private:
  static inline std::string baseUrl_;
};
