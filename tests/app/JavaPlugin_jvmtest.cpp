#include "app/JavaPlugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/java/JvmTestSupport.h"
#include "game/sdk/VantorSDK.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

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

// Each reason a plugin class cannot be had is said as it is: a static initialiser that throws, a class
// path entry that is not a jar, one that is not there.
TEST_F(JavaPluginJvmTest, APluginThatCannotBeHadSaysWhy) {
  {
    JavaPlugin plugin(engine, "org.pelmora.devplugin.FailingSetupPlugin", "", jarDir, "");
    EXPECT_FALSE(plugin.OverJni());
    ASSERT_EQ(log.Errors().size(), 1u) << log.All();
    EXPECT_NE(log.Errors()[0].find("the plugin class org.pelmora.devplugin.FailingSetupPlugin was found, but its "
                                   "static initialiser threw"),
              std::string::npos)
        << log.Errors()[0];
  }
  log.Clear();
  TempDir dir("classpath");
  std::ofstream(dir / "text.jar") << "just some text";
  JavaPlugin plugin(engine, "org.example.NotThere", dir / "text.jar:" + dir / "missing", jarDir, "");
  EXPECT_FALSE(plugin.OverJni());
  ASSERT_EQ(log.Errors().size(), 1u) << log.All();
  const std::string e = log.Errors()[0];
  EXPECT_NE(e.find(dir / "text.jar is not a jar (no zip archive)"), std::string::npos) << e;
  EXPECT_NE(e.find("the class path entry " + dir / "missing" + " cannot be reached (No such file or directory)"),
            std::string::npos)
      << e;
  EXPECT_EQ(e.find(PELMORA_JAVA_JAR + std::string(" is not a jar")), std::string::npos) << "the game's jar is one";
}
