#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "support/LogCapture.h"

namespace {
PlatformOptions Offscreen() {
  PlatformOptions o;
  o.width = 90;
  o.height = 160;
  o.offscreen = true;
  o.vsync = false;
  o.audio = false;
  return o;
}
}  // namespace

// What the factory hands out for each request: a window drawn offscreen with its renderer, only a
// renderer that draws nothing, or nothing drawn at all when the backend is not in this build.
TEST(Platform, HandsOutWhatWasAskedFor) {
  std::vector<std::string> backends = Platform::Backends();
  ASSERT_FALSE(backends.empty());
  EXPECT_EQ(backends.front(), "sdl");

  PlatformParts window = Platform::Open(Offscreen());
  ASSERT_TRUE(window.renderer && window.window) << "no window on the offscreen driver";
  EXPECT_EQ(window.backend, "sdl");
  EXPECT_EQ(window.window->Size(), (Vec2{90, 160}));
  EXPECT_EQ(window.renderer->OutputSize(), (Vec2{90, 160}));
  ASSERT_TRUE(window.audio);
  EXPECT_STREQ(window.audio->Name(), "null") << "no sound asked for: a silent backend";

  PlatformOptions none = Offscreen();
  none.video = false;
  PlatformParts drawless = Platform::Open(none);
  ASSERT_TRUE(drawless.renderer);
  EXPECT_EQ(drawless.renderer->Name(), "null");
  EXPECT_FALSE(drawless.window);
  std::string png;
  EXPECT_FALSE(drawless.renderer->EncodePng(png)) << "a renderer that draws nothing has no frame to save";

  LogCapture log;
  PlatformOptions unknown = Offscreen();
  unknown.backend = "teletype";
  PlatformParts missing = Platform::Open(unknown);
  EXPECT_FALSE(missing.renderer);
  EXPECT_FALSE(missing.window);
  ASSERT_TRUE(missing.audio);
  bool said = false;
  for (const LogCapture::Line& l : log.Lines())
    said = said || (l.level == LogLevel::Error && l.text.find("no backend \"teletype\"") != std::string::npos);
  EXPECT_TRUE(said);
}
