/*
 * Tells whether GL would run on a GPU, either by asking the X server for its DRI extensions or by
 * making a brief GL context and reading its renderer name. The X query is the cheap one, as it
 * needs no context. The name is then matched against known CPU rasterisers.
 */
#include "engine/platform/sdl/SdlGlProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>

namespace {
constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without the GL headers
}

std::string SdlGlProbe::RendererName(SDL_Window* window) {
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  // The name belongs to the driver, so it is copied while the context still exists.
  std::string out = name ? reinterpret_cast<const char*>(name) : "";
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_DeleteContext(context);
  return out;
}

bool SdlGlProbe::IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  static constexpr std::string_view SOFTWARE[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                  "gdi generic", "swiftshader"};
  return std::any_of(std::begin(SOFTWARE), std::end(SOFTWARE),
                     [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

std::optional<bool> SdlGlProbe::DisplayHasDirectRendering(SDL_Window* window) {
#ifndef SDL_VIDEO_DRIVER_X11
  (void)window;
  return std::nullopt;  // only an X display can be asked without a GL context
#else
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it is set before the query.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  // Xlib comes with SDL's X11 driver; asked by name so the game does not link it itself.
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  // Looks only among libraries already loaded; if the symbol is not visible there, the answer is
  // unknown rather than no.
  auto query = reinterpret_cast<QueryExtension>(dlsym(RTLD_DEFAULT, "XQueryExtension"));
  if (!query) return std::nullopt;
  int opcode = 0, event = 0, error = 0;
  // Either extension is enough, and DRI2 is asked only when DRI3 is absent.
  return query(info.info.x11.display, "DRI3", &opcode, &event, &error) != 0 ||
         query(info.info.x11.display, "DRI2", &opcode, &event, &error) != 0;
#endif
}
