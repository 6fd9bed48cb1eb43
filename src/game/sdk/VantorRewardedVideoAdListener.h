#pragma once
#include <string>

// The rewarded video's course; the prize is paid on onReward.
class VantorRewardedVideoAdListener {
 public:
  virtual ~VantorRewardedVideoAdListener() = default;
  virtual void onRewardedVideoAdPlayStart(const std::string& gameEntry) = 0;
  virtual void onRewardedVideoAdClosed(const std::string& gameEntry) = 0;
  virtual void onRewardedVideoAdPlayClicked(const std::string& gameEntry) = 0;
  virtual void onReward(const std::string& gameEntry) = 0;
};
