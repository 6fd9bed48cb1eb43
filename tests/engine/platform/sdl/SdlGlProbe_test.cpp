/*
 * Checks two ways to tell software GL from a GPU driver: the renderer's name, and whether the
 * display renders directly. The first test classifies fixed names and needs no display. The second
 * asks a real X display through hidden windows and classifies the name it reads there.
 */
#include "engine/platform/sdl/SdlGlProbe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(SdlGlProbe, SoftwareRasterisersAreToldFromGpuDrivers) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  // An unknown or empty name counts as not software, so the display test checks separately that
  // its name is not empty.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI Intel(R) HD Graphics (SWRAST)", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},  // LLVM alone is not llvmpipe
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlGlProbe::IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

// Needs an X display (xvfb-run in scripts/test.sh): Xvfb offers no direct rendering, and its GL is Mesa's
// software rasteriser, which the name read on a GL window says.
TEST(SdlGlProbe, AnXvfbDisplayIsSeenAsSoftwareBothWays) {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!display || (driver && std::string(driver) != "x11")) GTEST_SKIP() << "no X display";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* plain = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(plain, nullptr) << SDL_GetError();
  auto direct = SdlGlProbe::DisplayHasDirectRendering(plain);
  SDL_DestroyWindow(plain);
  // SDL wants the OpenGL flag at creation, so reading the name takes a second window.
  SDL_Window* gl = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  ASSERT_NE(gl, nullptr) << SDL_GetError();
  std::string name = SdlGlProbe::RendererName(gl);
  SDL_DestroyWindow(gl);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The results outlive the windows, so SDL is shut down before these checks, which can leave the
  // test early. An empty result must be ruled out before it is dereferenced.
  ASSERT_TRUE(direct.has_value()) << "an X display can be asked";
  if (*direct) GTEST_SKIP() << "this display renders directly (a GPU): " << name;
  EXPECT_FALSE(name.empty());
  EXPECT_TRUE(SdlGlProbe::IsSoftwareRasteriser(name)) << name;
}
