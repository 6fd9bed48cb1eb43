#include "engine/render/PngEncoder.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

void Put32(std::string& out, uint32_t v) {
  out += char(v >> 24);
  out += char(v >> 16);
  out += char(v >> 8);
  out += char(v);
}

void Chunk(std::string& out, const char* type, const unsigned char* data, size_t size) {
  Put32(out, uint32_t(size));
  size_t start = out.size();
  out.append(type, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
  Put32(out, uint32_t(crc));
}

}  // namespace

bool PngEncoder::Encode(const PixelImage& img, std::string& png) {
  if (img.width <= 0 || img.height <= 0 || img.pixels.size() != size_t(img.width) * size_t(img.height)) return false;
  uint32_t alpha = 0xFF000000u;
  for (uint32_t p : img.pixels) alpha &= p;
  const bool opaque = alpha == 0xFF000000u;
  const size_t channels = opaque ? 3 : 4, stride = size_t(img.width) * channels + 1;
  // Each row: filter "Up" (the difference to the row above), which suits flat areas and gradients.
  std::vector<unsigned char> raw(stride * size_t(img.height));
  std::vector<unsigned char> row(stride), previous(stride, 0);
  for (int y = 0; y < img.height; ++y) {
    unsigned char* r = row.data() + 1;
    for (int x = 0; x < img.width; ++x) {
      uint32_t p = img.At(x, y);
      *r++ = (p >> 16) & 255;
      *r++ = (p >> 8) & 255;
      *r++ = p & 255;
      if (!opaque) *r++ = p >> 24;
    }
    unsigned char* out = raw.data() + size_t(y) * stride;
    out[0] = 2;
    for (size_t i = 1; i < stride; ++i) out[i] = (unsigned char)(row[i] - previous[i]);
    std::swap(row, previous);
  }
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;

  std::string out("\x89PNG\r\n\x1a\n", 8);
  unsigned char header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = (unsigned char)(uint32_t(img.width) >> (24 - 8 * i));
    header[4 + i] = (unsigned char)(uint32_t(img.height) >> (24 - 8 * i));
  }
  header[8] = 8;                   // bits per channel
  header[9] = opaque ? 2 : 6;      // truecolour, with alpha when not opaque
  Chunk(out, "IHDR", header, sizeof header);
  Chunk(out, "IDAT", packed.data(), packedSize);
  Chunk(out, "IEND", nullptr, 0);
  png = std::move(out);
  return true;
}
