#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaMessages.h"
#include "engine/java/JavaVm.h"

// The process's one JVM, started once with the project's jar before the first test; the message
// channel's native side is bound to it. The plugin answers after 5 ms so the tests wait little.
class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    JavaVm::Options o;
    o.classPath = {PELMORA_JAVA_JAR};
    o.extra = {"-Dpelmora.plugin.delayMs=5"};
    std::string error;
    ASSERT_TRUE(JavaVm::Start(o, &error)) << error;
    ASSERT_TRUE(JavaMessages::Bind());
  }
};
inline ::testing::Environment* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// The development plugin's controls and its record of every call.
struct DevPlugin {
  static constexpr const char* CLASS = "org.pelmora.devplugin.DevelopmentPlugin";
  using Call = std::vector<std::string>;  // the method name, then each argument as text

  static void Reset() { ASSERT_TRUE(JavaClass(CLASS).CallVoid("reset")); }
  static void FailNext(const std::string& method) {
    ASSERT_TRUE(JavaClass(CLASS).CallVoid("failNextCall", {JavaArg::Text(method)}));
  }
  static void SetRewardedAvailable(bool on) {
    ASSERT_TRUE(JavaClass(CLASS).CallVoid("setRewardedVideoAvailable", {JavaArg::Text(on ? "true" : "false")}));
  }
  // From a new Java thread, as a plugin's own thread would send it.
  static void SendLater(const std::string& object, const std::string& op, const std::string& arg) {
    ASSERT_TRUE(JavaClass(CLASS).CallVoid("sendLater", {JavaArg::Text(object), JavaArg::Text(op), JavaArg::Text(arg)}));
  }
  static void SendNullLater(const std::string& object, const std::string& op) {
    ASSERT_TRUE(JavaClass(CLASS).CallVoid("sendNullLater", {JavaArg::Text(object), JavaArg::Text(op)}));
  }
  static std::vector<Call> Calls() {
    std::vector<Call> out;
    auto text = JavaClass(CLASS).CallText("recordedCalls");
    if (!text) return out;
    Call current(1);
    for (char c : *text) {
      if (c == '\x1e') {
        out.push_back(current);
        current = Call(1);
      } else if (c == '\x1f') {
        current.emplace_back();
      } else {
        current.back() += c;
      }
    }
    return out;
  }
  // The recorded calls of one method.
  static std::vector<Call> CallsOf(const std::string& method) {
    std::vector<Call> out;
    for (const Call& c : Calls())
      if (c[0] == method) out.push_back(c);
    return out;
  }
};

// Runs frames of the engine until cond holds or 10 s of wall time pass; the Java side answers on
// its own threads, in real time.
inline bool FramesUntil(Engine& engine, const std::function<bool()>& cond) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    engine.RunFrame();
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}
