#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Window.h"

// What the owner asks of the platform.
struct PlatformOptions {
  std::string backend;  // empty: the build's first
  std::string title = "Pelmora";
  int width = 540, height = 960;  // window size in window coordinates
  bool video = true;       // false: a NullRenderer and no window
  bool offscreen = false;  // a window nobody sees, drawn in software without a display
  bool fullscreen = false;
  bool vsync = true;
  bool readBack = true;  // frames can be read back (screenshots); may cost a copy a frame
  bool audio = true;     // false: silent
  RendererChoice renderer = RendererChoice::Auto;  // an offscreen window always draws in software
};

// The window, its renderer and the sound device of one backend.
struct PlatformParts {
  std::unique_ptr<Renderer> renderer;   // null only when video was asked for and could not start
  std::unique_ptr<Window> window;       // null without video; goes before the renderer
  std::unique_ptr<AudioBackend> audio;  // opening already; it says once when there is no device
  std::string backend;                  // the name of the backend that made them
};
