/*
 * Each method logs one fixed event name through VantorSDK::GetInstance, which makes the bridge if
 * there is none yet, so these calls belong on the main thread. The shared object holds no state.
 */
#include "game/sdk/VantorSDKUtils.h"

#include "game/sdk/VantorSDK.h"

VantorSDKUtils VantorSDKUtils::INSTANCE;

void VantorSDKUtils::PpClientOpen() { VantorSDK::GetInstance()->LogEvent("Paypal_client_open"); }
void VantorSDKUtils::PpHomePageImpression() { VantorSDK::GetInstance()->LogEvent("Paypal_homepage"); }
void VantorSDKUtils::PpRewardPageImpression() { VantorSDK::GetInstance()->LogEvent("PayPal_impression"); }
void VantorSDKUtils::PpRewardPageRewardBtnClick() { VantorSDK::GetInstance()->LogEvent("PayPal_click"); }
void VantorSDKUtils::PpRewardPageRewardSuccess() { VantorSDK::GetInstance()->LogEvent("PayPal_reward_success"); }
