#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/ui/Navigation.h"
#include "support/TempDir.h"

namespace {
// One seeded frame of the game on the shipped sheets, drawn by the chosen renderer into a hidden window
// 540x960 (GL on the display, software on SDL's dummy driver, as headless screenshots are taken).
PixelImage SeededFrame(RendererChoice choice, const std::function<void(Navigation&)>& open) {
  PixelImage frame;
  TempDir dir{"renderer-match"};
  PlatformOptions po;
  po.offscreen = true;
  po.vsync = false;
  po.audio = false;
  po.renderer = choice;
  PlatformParts platform = Platform::Open(po);
  if (!platform.renderer) return frame;
  {
    HeadlessGame::Options o;
    o.dataUrl = std::string("file://") + PELMORA_SOURCE_DIR + "/assets/PelmoraData/";
    o.dataDir = dir / "data";
    o.seed = 3;
    HeadlessGame game(o);
    for (int i = 0; i < 600 && !Navigation::Instance; ++i) game.Frames(1);
    if (VantorCallbackManager::Instance) VantorCallbackManager::Instance->StopAllRoutines();
    game.Frames(90);
    if (open && Navigation::Instance) open(*Navigation::Instance);
    game.Frames(40);  // the popup grown to its full size
    RenderSystem drawing(*platform.renderer, game.engine().scene());
    drawing.RenderFrame();
    if (!platform.renderer->ReadPixels(frame)) frame = {};
    GoogleSheetsDataLoad::vantorSDKOpen = false;
  }
  platform.window.reset();
  return frame;
}

struct Difference {
  double mean = 0;          // per channel, 0..255
  double overShare = 1;     // the share of pixels with a channel more than TOLERANCE apart
  std::string worst;
};
constexpr int TOLERANCE = 24;

Difference Compare(const PixelImage& a, const PixelImage& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height || a.width == 0) return d;
  double sum = 0;
  size_t over = 0, n = size_t(a.width) * size_t(a.height);
  int worst = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      uint32_t p = a.At(x, y), q = b.At(x, y);
      int most = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        int e = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        sum += e;
        most = std::max(most, e);
      }
      over += most > TOLERANCE;
      if (most > worst) {
        worst = most;
        d.worst = std::to_string(most) + " at " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  d.mean = sum / double(n * 3);
  d.overShare = double(over) / double(n);
  return d;
}

// Needs a display for GL: scripts/test.sh runs the tests under xvfb-run; elsewhere it is skipped.
TEST(RendererMatch, SeededFramesOfBothRenderersMatchWithinASmallTolerance) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  struct Case {
    const char* what;
    std::function<void(Navigation&)> open;
  };
  const Case cases[] = {
      {"the game screen", nullptr},
      {"the settings popup", [](Navigation& n) { n.OpenSettingsPopup(); }},
      {"the knife shop", [](Navigation& n) { n.OpenShopPopup(); }},
  };
  // GL first: a software frame moves SDL onto its dummy video driver for the rest of the process.
  std::vector<PixelImage> gl;
  for (const Case& c : cases) gl.push_back(SeededFrame(RendererChoice::OpenGL, c.open));
  for (size_t i = 0; i < std::size(cases); ++i) {
    PixelImage software = SeededFrame(RendererChoice::Software, cases[i].open);
    ASSERT_EQ(gl[i].width, 540) << cases[i].what << ": no GL frame";
    ASSERT_EQ(software.width, 540) << cases[i].what << ": no software frame";
    Difference d = Compare(gl[i], software);
    EXPECT_LT(d.mean, 2.0) << cases[i].what << " (worst " << d.worst << ")";
    EXPECT_LT(d.overShare, 0.01) << cases[i].what << " (worst " << d.worst << ", " << d.overShare * 100 << " % over)";
  }
}
}  // namespace
