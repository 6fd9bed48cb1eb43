#pragma once

// The PayPal funnel events, each one fixed event name logged through the bridge.
class VantorSDKUtils {
 public:
  static VantorSDKUtils& GetInstance() { return INSTANCE; }

  void PpClientOpen();
  void PpHomePageImpression();
  void PpRewardPageImpression();
  void PpRewardPageRewardBtnClick();
  void PpRewardPageRewardSuccess();

 private:
  VantorSDKUtils() = default;
  static VantorSDKUtils INSTANCE;
};
