/*
 * An abstract receiver for the show, click and close of an interstitial ad, each reported with its
 * game entry.
 */
#pragma once
#include <string>

class VantorInterstitialAdListener {
 public:
  virtual ~VantorInterstitialAdListener() = default;
  virtual void onInterstitialAdShow(const std::string& gameEntry) = 0;
  virtual void onInterstitialAdClicked(const std::string& gameEntry) = 0;
  virtual void onInterstitialAdClose(const std::string& gameEntry) = 0;
};
