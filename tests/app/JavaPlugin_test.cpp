/*
 * Checks JavaPlugin's fallback paths and its two static helpers, FindJar and ClassPath. Each
 * failed start must give exactly one error line and leave the SDK bridge on the substitute. The
 * fixture supplies an empty temporary folder as the executable's folder, and PutJar adds a jar
 * only where a test needs the search to succeed.
 */
#include "app/JavaPlugin.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/java/JavaVm.h"
#include "game/sdk/VantorSDK.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// No JVM is ever started in this process: every case stays on the substitute.
struct JavaPluginTest : ::testing::Test {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  TempDir dir{"javaplugin"};
  LogCapture log;
  ~JavaPluginTest() override { VantorSDK::Shutdown(); }
  // The content is no real archive, which is enough here because these tests only need a file of
  // that name to be found.
  void PutJar() { std::ofstream(dir / JavaPlugin::JAR_NAME) << "not really a jar"; }
  bool BridgeRunsSubstitute() { return !VantorSDK::GetInstance()->RunsAndroid(); }
};
}  // namespace

TEST_F(JavaPluginTest, WithoutAPluginClassNoJvmStarts) {
  JavaPlugin plugin(engine, "", "", dir.path, "");
  EXPECT_FALSE(plugin.OverJni());
  EXPECT_FALSE(JavaVm::Running());
  EXPECT_TRUE(log.Errors().empty()) << log.All();
  EXPECT_TRUE(BridgeRunsSubstitute());
}

TEST_F(JavaPluginTest, JvmThatCannotBeLoadedIsOneErrorLineAndTheSubstitutePlays) {
  PutJar();
  const char* old = ::getenv("JAVA_HOME");
  // Copied before setenv, which may invalidate the text getenv returned; afterwards `old` serves
  // only to tell unset from set.
  std::string saved = old ? old : "";
  ::setenv("JAVA_HOME", (dir.path + "/no-jdk").c_str(), 1);
  // JAVA_HOME is read during construction, so it can be restored right after this line and before
  // any check that might end the test.
  JavaPlugin plugin(engine, "org.example.Plugin", "", dir.path, "");
  if (old) ::setenv("JAVA_HOME", saved.c_str(), 1);
  else ::unsetenv("JAVA_HOME");
  EXPECT_FALSE(plugin.OverJni());
  ASSERT_EQ(log.Errors().size(), 1u) << log.All();
  EXPECT_NE(log.Errors()[0].find("cannot load the Java machine library " + dir.path + "/no-jdk/lib/server/libjvm.so"),
            std::string::npos)
      << log.Errors()[0];
  EXPECT_NE(log.Errors()[0].find("built-in SDK substitute"), std::string::npos);
  EXPECT_TRUE(BridgeRunsSubstitute());
}

TEST_F(JavaPluginTest, MissingGameJarIsOneErrorLine) {
  // PutJar is not called and both search folders are the same empty one, so the failure comes from
  // the jar lookup.
  JavaPlugin plugin(engine, "org.example.Plugin", "", dir.path, dir.path);
  EXPECT_FALSE(plugin.OverJni());
  ASSERT_EQ(log.Errors().size(), 1u) << log.All();
  EXPECT_NE(log.Errors()[0].find(JavaPlugin::JAR_NAME), std::string::npos);
  EXPECT_TRUE(BridgeRunsSubstitute());
}

TEST_F(JavaPluginTest, GameJarIsFoundBesideTheExecutableFirstThenInTheAssets) {
  TempDir assets{"javaplugin-assets"};
  std::ofstream(assets / JavaPlugin::JAR_NAME) << "x";
  // Only the assets folder holds the jar at this point; once PutJar adds a second one, the same
  // call must switch to the executable's folder.
  EXPECT_EQ(JavaPlugin::FindJar(dir.path, assets.path), assets / JavaPlugin::JAR_NAME);
  PutJar();
  EXPECT_EQ(JavaPlugin::FindJar(dir.path, assets.path), dir / JavaPlugin::JAR_NAME);
  EXPECT_EQ(JavaPlugin::FindJar("", ""), "");
}

// Entries are split at colons and empty ones dropped: ":/a.jar::/b:" adds just /a.jar and /b after
// the game jar.
TEST_F(JavaPluginTest, ClassPathIsTheGameJarThenTheSettingsEntries) {
  struct Case {
    std::string extra;
    std::vector<std::string> path;
  } cases[] = {
      {"", {"/g.jar"}},
      {"/sdk.jar", {"/g.jar", "/sdk.jar"}},
      {"/a.jar:/b/classes", {"/g.jar", "/a.jar", "/b/classes"}},
      {":/a.jar::/b:", {"/g.jar", "/a.jar", "/b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaPlugin::ClassPath("/g.jar", c.extra), c.path) << c.extra;
}
