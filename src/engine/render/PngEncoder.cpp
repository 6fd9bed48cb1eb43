/*
 * Turns a picture into a complete PNG held in a string. Encode scans the pixels to choose three or
 * four channels, filters the rows into one buffer, deflates it through zlib and wraps the result
 * in chunks. The zlib functions come from a table that is filled once and shared by later calls.
 * The caller's string is assigned only at the end, so a failed call leaves it as it was.
 */
#include "engine/render/PngEncoder.h"

#include <zlib.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace {

// zlib is opened on the first picture encoded (a screenshot), not with the program; the page links it.
struct Zlib {
  uLong (*compressBound)(uLong);
  int (*compress2)(Bytef*, uLongf*, const Bytef*, uLong, int);
  uLong (*crc32)(uLong, const Bytef*, uInt);
};

const Zlib* LoadZlib() {
#ifdef __EMSCRIPTEN__
  static const Zlib linked{&::compressBound, &::compress2, &::crc32};
  return &linked;
#else
  static Zlib api{};
  static bool loaded = false;
  static std::once_flag opened;
  // A failed load is remembered too: later calls return null without trying or logging again.
  std::call_once(opened, [] {
    constexpr const char* LIBRARY = "libz.so.1";  // Debian's zlib1g, the one the headers come from
    // The handle is never closed, because api keeps pointers into the library.
    void* lib = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (lib) {
      api.compressBound = reinterpret_cast<decltype(api.compressBound)>(dlsym(lib, "compressBound"));
      api.compress2 = reinterpret_cast<decltype(api.compress2)>(dlsym(lib, "compress2"));
      api.crc32 = reinterpret_cast<decltype(api.crc32)>(dlsym(lib, "crc32"));
      loaded = api.compressBound && api.compress2 && api.crc32;
    }
    const char* why = lib ? "it lacks compress2, compressBound or crc32" : dlerror();
    if (!loaded) Log::Error(std::string("png: cannot load ") + LIBRARY + " (" + (why ? why : "not found") + ")");
  });
  return loaded ? &api : nullptr;
#endif
}

// Most significant byte first, as PNG requires: 13 becomes 00 00 00 0D.
void Put32(std::string& out, uint32_t v) {
  out += char(v >> 24);
  out += char(v >> 16);
  out += char(v >> 8);
  out += char(v);
}

void Chunk(const Zlib& z, std::string& out, const char* type, const unsigned char* data, size_t size) {
  Put32(out, uint32_t(size));
  // Marks the spot after the length, since the CRC covers the type and data but not the length.
  size_t start = out.size();
  out.append(type, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  uLong crc = z.crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
  Put32(out, uint32_t(crc));
}

}  // namespace

bool PngEncoder::Encode(const PixelImage& img, std::string& png) {
  if (img.width <= 0 || img.height <= 0 || img.pixels.size() != size_t(img.width) * size_t(img.height)) return false;
  const Zlib* z = LoadZlib();
  if (!z) return false;
  uint32_t alpha = 0xFF000000u;
  // A single pixel with alpha below 255 clears a bit here and selects RGBA.
  for (uint32_t p : img.pixels) alpha &= p;
  const bool opaque = alpha == 0xFF000000u;
  // The extra byte holds the row's filter type: 100 opaque pixels take 301 bytes.
  const size_t channels = opaque ? 3 : 4, stride = size_t(img.width) * channels + 1;
  // Each row: filter "Up" (the difference to the row above), which suits flat areas and gradients.
  std::vector<unsigned char> raw(stride * size_t(img.height));
  // Both hold unfiltered bytes; previous starts at zero because PNG treats the row above the first
  // as zeros.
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
    // Wraps modulo 256: 5 under 10 is stored as 251, and a decoder gets 5 back from 251 + 10.
    for (size_t i = 1; i < stride; ++i) out[i] = (unsigned char)(row[i] - previous[i]);
    std::swap(row, previous);
  }
  uLongf packedSize = z->compressBound(uLong(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  // packedSize goes in as the buffer's capacity and comes out as the real length, which IDAT uses.
  if (z->compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;

  std::string out("\x89PNG\r\n\x1a\n", 8);
  unsigned char header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = (unsigned char)(uint32_t(img.width) >> (24 - 8 * i));
    header[4 + i] = (unsigned char)(uint32_t(img.height) >> (24 - 8 * i));
  }
  header[8] = 8;                   // bits per channel
  header[9] = opaque ? 2 : 6;      // truecolour, with alpha when not opaque
  Chunk(*z, out, "IHDR", header, sizeof header);
  Chunk(*z, out, "IDAT", packed.data(), packedSize);
  Chunk(*z, out, "IEND", nullptr, 0);
  png = std::move(out);
  return true;
}
