#pragma once
#include <string>

// The Java side of the message channel: the native method send(object, operation, argument) of the
// engine's Java class, bound to MessageChannel::PostToCurrent. A null text arrives as "".
class JavaMessages {
 public:
  static constexpr const char* CHANNEL_CLASS = "org.pelmora.engine.MessageChannel";

  // Registers the native method on that class of the running machine. False, logged as an error,
  // when there is no machine or the class is not on its class path.
  static bool Bind(const std::string& channelClass = CHANNEL_CLASS);
};
