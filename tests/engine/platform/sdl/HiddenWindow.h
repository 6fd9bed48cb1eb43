#pragma once
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/platform/sdl/SdlRenderer.h"

// Options for a hidden window on SDL's dummy video driver: it draws in software and needs no display.
inline SdlRenderer::Options HiddenWindow(int width, int height) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlRenderer::Options o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  return o;
}

// Ends the frame and keeps what it shows; false when it cannot be read back.
inline bool EndAndKeepFrame(SdlRenderer& sdl, std::vector<PixelImage>& frames) {
  sdl.EndFrame();
  PixelImage frame;
  if (!sdl.ReadPixels(frame)) return false;
  frames.push_back(std::move(frame));
  return true;
}
