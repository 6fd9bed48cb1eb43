/*
 * Serves headless runs by answering text measurements with the approximate metrics and turning
 * down screenshot requests with a logged warning.
 */
#include "engine/render/null/NullRenderer.h"

#include "engine/core/Log.h"

TextMetrics NullRenderer::MeasureText(std::string_view utf8, std::string_view, float pixelSize) {
  return TextMetrics::Approximate(utf8, pixelSize);
}

bool NullRenderer::SaveScreenshot(const std::string& pngPath) {
  Log::Warning("screenshot not taken (no pixels without a window backend; use the dummy video driver): " + pngPath);
  return false;
}
