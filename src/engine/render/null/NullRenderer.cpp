/*
 * Estimates text size from the string and pixel size, ignoring the font.
 */
#include "engine/render/null/NullRenderer.h"

TextMetrics NullRenderer::MeasureText(std::string_view utf8, std::string_view, float pixelSize) {
  return TextMetrics::Approximate(utf8, pixelSize);
}
