#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/HiddenWindow.h"

// The software renderer keeps each frame in its surface, so it reads frames back even when opened
// without read-back (the accelerated one then draws straight to the screen and refuses).
TEST(SdlReadBack, TheSoftwareRendererAlwaysReadsBack) {
  for (bool readBack : {true, false}) {
    SCOPED_TRACE(readBack);
    SdlRenderer sdl;
    SdlRenderer::Options o = HiddenWindow(90, 160);
    o.readBack = readBack;
    ASSERT_TRUE(sdl.Init(o));
    ASSERT_TRUE(sdl.IsSoftware());
    sdl.BeginFrame(Color::RGB8(200, 30, 40), Color::Black());
    sdl.EndFrame();
    PixelImage frame;
    ASSERT_TRUE(sdl.ReadPixels(frame));
    EXPECT_EQ(frame.At(45, 80), 0xFFC81E28u);
  }
}
