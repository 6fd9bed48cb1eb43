#pragma once
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

// What the machine's GL driver is, asked before a renderer is chosen.
namespace SdlGlProbe {
// GL_RENDERER of a context made on the window (which must have been made with SDL_WINDOW_OPENGL);
// empty when no context can be made.
std::string RendererName(SDL_Window* window);
// Whether the window's display offers a GPU at all, known without a GL context: an X server without
// DRI2 or DRI3 (Xvfb, a remote or VNC display) leaves Mesa only its software rasteriser. Absent when
// this cannot be told (Wayland, another platform).
std::optional<bool> DisplayHasDirectRendering(SDL_Window* window);
// Whether that driver draws on the CPU (Mesa's llvmpipe, softpipe or swrast, the Windows GDI one...).
bool IsSoftwareRasteriser(std::string_view glRenderer);
}  // namespace SdlGlProbe
