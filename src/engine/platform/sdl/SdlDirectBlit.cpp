/*
 * Draws runs of 32-bit pixels straight into an SDL surface's memory, using integer sums chosen to
 * give the colours SDL's own software blit gives. Blit and FillBlend clip to a half-open box and
 * pass rows to Row, which picks a loop by blend flag and tint; FillBlend runs its own loop for
 * tinted blends, and Fill stores a plain value. None of them checks the surface: the caller must
 * pass one that Fits accepts, locked if SDL requires it. The SSE2 loops take four pixels at a time
 * and scalar loops finish the run. MatchesSdl compares Row with SDL_BlitSurface.
 */
#include "engine/platform/sdl/SdlDirectBlit.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
inline uint32_t Div255(uint32_t v) { return v / 255u; }  // exact for the products of two bytes

#if defined(__SSE2__)
// Four pixels at a time, channels widened to 16 bits; x / 255 as (x + 1 + (x >> 8)) >> 8, exact up to 255 * 255.
inline __m128i Div255x8(__m128i x) {
  // The largest input, 255 * 255 = 65025, adds up to 65025 + 1 + 254 = 65280, so the unsigned
  // 16-bit lanes do not wrap. At the first step, 254 gives 255 >> 8 = 0 and 255 gives 256 >> 8 =
  // 1.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i AlphaLanes(__m128i p) {  // each pixel's alpha in its four lanes
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// The tinted blend of four pixels: colour and alpha times the tint, premultiplied, over d.
inline __m128i TintedOver4(__m128i s, __m128i d, __m128i mod) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  __m128i out[2];
  for (int half = 0; half < 2; ++half) {
    __m128i sp = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
    __m128i dp = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
    sp = Div255x8(_mm_mullo_epi16(sp, mod));  // the tint's colour, and its alpha in the alpha lane
    __m128i a = AlphaLanes(sp);
    // Both parts are truncated separately, as in the scalar loop, and their weights add up to 255,
    // so the sum stays within a byte. A tinted alpha of 0 gives d * 255 / 255 = d, so no mask is
    // needed to keep the background's colour.
    out[half] = _mm_add_epi16(Div255x8(_mm_mullo_epi16(sp, a)), Div255x8(_mm_mullo_epi16(dp, _mm_sub_epi16(full, a))));
  }
  // The alpha lane went through the same sums and holds no useful value, so the top byte is
  // cleared.
  return _mm_and_si128(_mm_packus_epi16(out[0], out[1]), _mm_set1_epi32(0x00FFFFFF));
}

// SDL's fast per-pixel blend of four pixels: (s * a >> 8) + (d * (255 - a) >> 8); alpha 0 keeps d, 255 takes s.
inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  __m128i out[2];
  for (int half = 0; half < 2; ++half) {
    __m128i sp = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
    __m128i dp = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
    __m128i a = AlphaLanes(sp);
    out[half] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sp, a), 8),
                              _mm_srli_epi16(_mm_mullo_epi16(dp, _mm_sub_epi16(full, a)), 8));
  }
  __m128i blended = _mm_packus_epi16(out[0], out[1]);
  __m128i alpha = _mm_srli_epi32(s, 24);
  // The shifts lose a step at both ends: at alpha 255 a source channel of 255 would become 255 *
  // 255 >> 8 = 254, and at alpha 0 a background of 200 would become 199. These masks put s or d
  // back whole.
  __m128i none = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  blended = _mm_or_si128(_mm_andnot_si128(opaque, blended), _mm_and_si128(opaque, s));
  return _mm_or_si128(_mm_andnot_si128(none, blended), _mm_and_si128(none, d));
}
#endif

// Colour only: the tint multiplies each channel, truncated as SDL does.
void Modulated(const uint32_t* src, uint32_t* dst, int n, uint32_t mr, uint32_t mg, uint32_t mb) {
  int i = 0;
#if defined(__SSE2__)
  // The intrinsic takes the highest lane first, so the factors are listed alpha, red, green, blue
  // to line up with a pixel's bytes widened from the lowest.
  const __m128i zero = _mm_setzero_si128(), mod = _mm_set_epi16(255, short(mr), short(mg), short(mb), 255, short(mr),
                                                                 short(mg), short(mb));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod));
    __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF)));
  }
#endif
  // Takes what is left after the groups of four: with n = 10 the vector loop does 8 pixels and
  // this one 2. Both must round alike, or the end of a run would differ in colour from the rest.
  for (; i < n; ++i) {
    uint32_t s = src[i];
    uint32_t r = Div255(((s >> 16) & 0xFF) * mr), g = Div255(((s >> 8) & 0xFF) * mg), b = Div255((s & 0xFF) * mb);
    dst[i] = (r << 16) | (g << 8) | b;
  }
}

// Per-pixel alpha with no tint: SDL's fast path, (s * a >> 8) + (d * (255 - a) >> 8) per channel.
void Over(const uint32_t* src, uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i alpha = _mm_srli_epi32(s, 24);
    // One bit per byte, so 0xFFFF means that all four pixels passed the comparison. This test and
    // the opaque one below spare reading the destination.
    int none = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
    if (none == 0xFFFF) continue;  // four clear pixels: nothing to do, the common case around shapes
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF)
      _mm_storeu_si128(d, s);
    else
      _mm_storeu_si128(d, Over4(s, _mm_loadu_si128(d)));
  }
#endif
  for (; i < n; ++i) {
    uint32_t s = src[i], a = s >> 24;
    if (a == 0) continue;
    if (a == 255) {
      dst[i] = s;
      continue;
    }
    uint32_t d = dst[i], na = 255 - a;
    // Each product is shifted before the addition, which can come out lower than one exact
    // division: 200 at alpha 128 over 100 gives 100 + 49 = 149, where the exact blend is about
    // 150.
    uint32_t r = ((((s >> 16) & 0xFF) * a) >> 8) + ((((d >> 16) & 0xFF) * na) >> 8);
    uint32_t g = ((((s >> 8) & 0xFF) * a) >> 8) + ((((d >> 8) & 0xFF) * na) >> 8);
    uint32_t b = (((s & 0xFF) * a) >> 8) + (((d & 0xFF) * na) >> 8);
    dst[i] = (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
  }
}

// Tinted or faded: the colour and alpha are multiplied in, the colour premultiplied, then laid over.
void TintedOver(const uint32_t* src, uint32_t* dst, int n, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  // The AND is 255 only when all three factors are 255; a single 254 already makes it differ.
  const bool colour = (mr & mg & mb) != 255, fade = ma != 255;
  int i = 0;
#if defined(__SSE2__)
  const __m128i mod = _mm_set_epi16(short(ma), short(mr), short(mg), short(mb), short(ma), short(mr), short(mg),
                                    short(mb));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xFFFF) continue;
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, TintedOver4(s, _mm_loadu_si128(d), mod));
  }
#endif
  for (; i < n; ++i) {
    uint32_t s = src[i];
    uint32_t a = s >> 24;
    if (fade) a = Div255(a * ma);
    if (a == 0) continue;  // adds nothing: d * 255 / 255 is d
    uint32_t r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
    // Tint first, then premultiply, truncating each time: red 200 with tint 130 gives 101, alpha
    // 128 makes that 50, and a background of 100 adds 49, so 99. Merging the two divisions would
    // give 51 for the source part.
    if (colour) r = Div255(r * mr), g = Div255(g * mg), b = Div255(b * mb);
    uint32_t d = dst[i];
    if (a < 255) {
      r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
      uint32_t na = 255 - a;
      r += Div255(((d >> 16) & 0xFF) * na), g += Div255(((d >> 8) & 0xFF) * na), b += Div255((d & 0xFF) * na);
    }
    dst[i] = (r << 16) | (g << 8) | b;
  }
}
}  // namespace

// Accepts only 0xRRGGBB in four bytes with no alpha mask; null is refused. The missing alpha
// matters because the loops treat the top byte differently: some clear it, while an opaque pixel
// in Over copies the source's alpha there.
bool SdlDirectBlit::Fits(const SDL_Surface* s) {
  return s && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
         s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu && s->format->Amask == 0;
}

// Without blending, the source's alpha and m.a are both ignored and the colour replaces the
// destination. With blending, an untinted run must go to Over and a tinted or faded one to
// TintedOver, because the two round differently. An empty or negative n draws nothing.
void SdlDirectBlit::Row(const uint32_t* src, uint32_t* dst, int n, Mod m) {
  if (n <= 0) return;
  const bool colour = (m.r & m.g & m.b) != 255, fade = m.a != 255;
  if (!m.blend) {
    if (colour) {
      Modulated(src, dst, n, m.r, m.g, m.b);
    } else {
      int i = 0;
#if defined(__SSE2__)
      for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)),
                                       _mm_set1_epi32(0x00FFFFFF)));
#endif
      for (; i < n; ++i) dst[i] = src[i] & 0x00FFFFFFu;
    }
  } else if (!colour && !fade) {
    Over(src, dst, n);
  } else {
    TintedOver(src, dst, n, m.r, m.g, m.b, m.a);
  }
}

// The stride counts source pixels, while the surface's pitch counts bytes, hence the byte pointer
// for the destination rows.
void SdlDirectBlit::Blit(const uint32_t* src, int w, int h, int stride, SDL_Surface* dst, int x, int y,
                         const Box& clip, Mod mod) {
  int x0 = std::max({x, clip.x0, 0}), y0 = std::max({y, clip.y0, 0});
  int x1 = std::min({x + w, clip.x1, dst->w}), y1 = std::min({y + h, clip.y1, dst->h});
  if (x1 <= x0 || y1 <= y0) return;
  auto* base = static_cast<uint8_t*>(dst->pixels);
  for (int row = y0; row < y1; ++row) {
    auto* d = reinterpret_cast<uint32_t*>(base + size_t(row) * size_t(dst->pitch)) + x0;
    // Clipping on the left or top skips the same amount of source: with x = -3, w = 10 and clip.x0
    // = 0, drawing starts at source column 3 and covers at most 7 pixels.
    Row(src + size_t(row - y) * size_t(stride) + size_t(x0 - x), d, x1 - x0, mod);
  }
}

// Blends one ARGB colour over the part of box inside clip and the surface, with the same result in
// colour as blitting an image filled with it.
void SdlDirectBlit::FillBlend(SDL_Surface* dst, const Box& box, const Box& clip, uint32_t colour, Mod m) {
  int x0 = std::max({box.x0, clip.x0, 0}), y0 = std::max({box.y0, clip.y0, 0});
  int x1 = std::min({box.x1, clip.x1, dst->w}), y1 = std::min({box.y1, clip.y1, dst->h});
  if (x1 <= x0 || y1 <= y0) return;
  auto* base = static_cast<uint8_t*>(dst->pixels);
  const bool colourMod = (m.r & m.g & m.b) != 255, fade = m.a != 255;
  if (!m.blend || (!colourMod && !fade)) {
    // SDL's other paths: one row of the colour through Row.
    std::vector<uint32_t> row(size_t(x1 - x0), colour);
    // The row is built once and reused for each line, so these cases keep exactly the rounding
    // that Row applies to images.
    for (int y = y0; y < y1; ++y)
      Row(row.data(), reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(dst->pitch)) + x0, x1 - x0, m);
    return;
  }
  // TintedOver's sums with the source's half fixed: out = share + (d * (255 - a)) / 255 per channel.
  uint32_t a = colour >> 24;
  if (fade) a = Div255(a * m.a);
  if (a == 0) return;
  uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  if (colourMod) r = Div255(r * m.r), g = Div255(g * m.g), b = Div255(b * m.b);
  const uint32_t na = 255 - a;
  // For alpha 200 faded by 140, a is 109 and na 146; a red of 255 becomes a share of 109, and over
  // a background of 100 the loop adds 57, giving 166.
  if (a < 255) r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
  for (int y = y0; y < y1; ++y) {
    auto* d = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(dst->pitch)) + x0;
    const int n = x1 - x0;
    // Fully opaque after the fade: the background has no weight, so the line is filled without
    // reading it.
    if (na == 0) {
      std::fill_n(d, n, (r << 16) | (g << 8) | b);
      continue;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(short(na));
    const __m128i share = _mm_set_epi16(0, short(r), short(g), short(b), 0, short(r), short(g), short(b));
    for (; i + 4 <= n; i += 4) {
      __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      __m128i lo = _mm_add_epi16(share, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), keep)));
      __m128i hi = _mm_add_epi16(share, Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), keep)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF)));
    }
#endif
    for (; i < n; ++i) {
      uint32_t p = d[i];
      // A share is at most a and the background's part at most na, so no channel exceeds 255 and
      // carries into its neighbour.
      d[i] = ((r + Div255(((p >> 16) & 0xFF) * na)) << 16) | ((g + Div255(((p >> 8) & 0xFF) * na)) << 8) |
             (b + Div255((p & 0xFF) * na));
    }
  }
}

// Stores pixel unchanged, top byte included, with no blending and no clip box beyond the surface's
// own edges.
void SdlDirectBlit::Fill(SDL_Surface* dst, const Box& box, uint32_t pixel) {
  int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0), x1 = std::min(box.x1, dst->w), y1 = std::min(box.y1, dst->h);
  if (x1 <= x0 || y1 <= y0) return;
  auto* base = static_cast<uint8_t*>(dst->pixels);
  for (int row = y0; row < y1; ++row)
    std::fill_n(reinterpret_cast<uint32_t*>(base + size_t(row) * size_t(dst->pitch)) + x0, x1 - x0, pixel);
}

// The comparison runs on the first call only; later calls return the stored answer. A surface that
// cannot be created, or a failed SDL blit, counts as no match.
bool SdlDirectBlit::MatchesSdl() {
  static const bool matches = [] {
    // Every alpha against a spread of colours, over a spread of backgrounds, for each kind of draw.
    constexpr int W = 256 * 8;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, W, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, W, 1, 32, SDL_PIXELFORMAT_RGB888);
    bool same = src && dst && Fits(dst);
    // Plain copy, tinted copy, plain blend, fade, tinted blend, and tint with fade: together they
    // reach every branch of Row.
    const Mod mods[] = {{255, 255, 255, 255, false}, {200, 90, 30, 255, false}, {255, 255, 255, 255, true},
                        {255, 255, 255, 140, true},  {130, 250, 60, 255, true}, {70, 160, 220, 30, true}};
    std::vector<uint32_t> mine(W), background(W);
    for (const Mod& m : mods) {
      if (!same) break;
      auto* sp = static_cast<uint32_t*>(src->pixels);
      auto* dp = static_cast<uint32_t*>(dst->pixels);
      for (int i = 0; i < W; ++i) {
        // The low eight bits of i run through all alphas, and the bits above pick one of eight
        // colour series. For i = 300, a is 44 and c is 37 + 484 = 521, so red is 521 & 0xFF = 9.
        uint32_t a = uint32_t(i & 255), c = uint32_t(i >> 8) * 37u + a * 11u;
        sp[i] = (a << 24) | ((c & 0xFF) << 16) | (((c * 7) & 0xFF) << 8) | ((255 - c) & 0xFF);
        background[i] = ((uint32_t(i) * 13u & 0xFF) << 16) | ((uint32_t(i) * 29u & 0xFF) << 8) | (uint32_t(i) * 3u & 0xFF);
        // Both copies start from the same background for each mode, since the previous round has
        // drawn over them.
        dp[i] = mine[i] = background[i];
      }
      SDL_SetSurfaceBlendMode(src, m.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetSurfaceColorMod(src, m.r, m.g, m.b);
      SDL_SetSurfaceAlphaMod(src, m.a);
      same = SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
      Row(sp, mine.data(), W, m);
      // Only the colour bytes are compared, because the destination format leaves the top byte
      // unused.
      for (int i = 0; same && i < W; ++i) same = (dp[i] & 0xFFFFFFu) == (mine[i] & 0xFFFFFFu);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return same;
  }();
  return matches;
}
