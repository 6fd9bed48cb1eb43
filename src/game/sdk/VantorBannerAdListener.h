/*
 * Abstract receiver for a banner's events: shown, clicked and closed, each with a text argument.
 */
#pragma once
#include <string>

class VantorBannerAdListener {
 public:
  virtual ~VantorBannerAdListener() = default;
  virtual void onBannerShow(const std::string& gameEntry) = 0;
  virtual void onBannerClicked(const std::string& gameEntry) = 0;
  virtual void onBannerClose(const std::string& gameEntry) = 0;
};
