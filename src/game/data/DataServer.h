#pragma once
#include <optional>
#include <string>

// Where the remote sheets live. The app sets the base address from its settings; its path ends in
// "PelmoraData/".
class DataServer {
 public:
  static const std::string& BaseUrl() { return baseUrl_; }
  static void SetBaseUrl(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    baseUrl_ = std::move(url);
  }
  // The sheet's address: its name and ".csv" as one path segment inside the base folder. Absent, with the
  // reason, when the base cannot name a folder (not set, a query or fragment, an unknown scheme).
  static std::optional<std::string> SheetUrl(const std::string& name, std::string* error = nullptr);

 private:
  static inline std::string baseUrl_;
};
