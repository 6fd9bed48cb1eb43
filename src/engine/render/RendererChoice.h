#pragma once
#include <optional>
#include <string_view>

// Which renderer a window draws with: the platform's GPU one, its software one, or whichever suits the
// machine (software where the GPU driver is itself a software rasteriser).
enum class RendererChoice { Auto, OpenGL, Software };

inline constexpr std::string_view RENDERER_CHOICES[] = {"auto", "opengl", "software"};

inline std::string_view RendererChoiceName(RendererChoice c) { return RENDERER_CHOICES[int(c)]; }

inline std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (name == RENDERER_CHOICES[i]) return RendererChoice(i);
  return std::nullopt;
}
