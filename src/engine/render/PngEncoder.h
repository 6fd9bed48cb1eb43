#pragma once
#include <string>

#include "engine/render/PixelImage.h"

// A picture as PNG bytes: 8-bit RGB when every pixel is opaque (a frame), RGBA otherwise; deflated
// with zlib, which is opened on the first call (false, logged once, without it). The engine's own, so
// no backend is needed to save a screenshot.
namespace PngEncoder {
bool Encode(const PixelImage& image, std::string& png);  // false for an empty or inconsistent picture
}
