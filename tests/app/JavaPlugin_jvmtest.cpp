/*
 * Constructs JavaPlugin in a process that has a running JVM and checks which side the SDK bridge
 * ends up on. A class found on the class path puts it over JNI; an unknown class logs one error
 * and leaves the substitute in place.
 */
#include "app/JavaPlugin.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/java/JvmTestSupport.h"
#include "game/sdk/VantorSDK.h"
#include "support/LogCapture.h"

namespace {
// The JVM runs (started by the test environment); the game's jar sits beside the test executable.
struct JavaPluginJvmTest : ::testing::Test {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  LogCapture log;
  std::string jarDir = std::filesystem::path(PELMORA_JAVA_JAR).parent_path().string();
  // The SDK instance and the plugin choice are global, so both are reset here to keep one test's
  // bridge out of the next.
  ~JavaPluginJvmTest() override {
    VantorSDK::Shutdown();
    VantorSDK::UseAndroidPlugin("");
  }
};
}  // namespace

TEST_F(JavaPluginJvmTest, PluginClassOnTheClassPathPutsTheBridgeOverJni) {
  JavaPlugin plugin(engine, DevPlugin::CLASS, "", jarDir, "");
  EXPECT_TRUE(plugin.OverJni());
  EXPECT_TRUE(VantorSDK::GetInstance()->RunsAndroid());
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(JavaPluginJvmTest, PluginClassNotFoundIsOneErrorLineAndTheSubstitutePlays) {
  JavaPlugin plugin(engine, "org.example.NotThere", "", jarDir, "");
  EXPECT_FALSE(plugin.OverJni());
  // Stops the test unless there is exactly one error, since Errors()[0] is read next.
  ASSERT_EQ(log.Errors().size(), 1u) << log.All();
  EXPECT_NE(log.Errors()[0].find("the plugin class org.example.NotThere is not on the class path"), std::string::npos)
      << log.Errors()[0];
  EXPECT_FALSE(VantorSDK::GetInstance()->RunsAndroid());
}
