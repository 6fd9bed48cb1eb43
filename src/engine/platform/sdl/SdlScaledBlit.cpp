#include "engine/platform/sdl/SdlScaledBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr int FRAC_BITS = 7;  // SDL's linear stretch weighs neighbours in 1/128ths
constexpr int ONE = 1 << FRAC_BITS;

// Where each output pixel of a stretch from n texels to m pixels samples, as SDL's linear stretch puts it:
// the pixel's centre in 16.16 texels, the texel left of it and the weight of the next; the first and last
// samples hold at the edge texels.
struct Tap {
  int texel, next, weight;
};
void Taps(int n, int m, int from, int to, std::vector<Tap>& out) {
  const int64_t step = (int64_t(n) << 16) / m;
  const int64_t start = (step + 1) / 2 - (1 << 15);
  out.resize(size_t(to - from));
  for (int p = from; p < to; ++p) {
    const int64_t at = start + int64_t(p) * step;
    // Past the last texel, SDL takes the last pair at full weight on its second.
    Tap t{0, n > 1 ? 1 : 0, 0};
    if (n > 1 && at >= 0) {
      const int index = int(at >> 16);
      if (index > n - 2) t = {n - 2, n - 1, ONE};
      else t = {index, index + 1, int((at >> (16 - FRAC_BITS)) & (ONE - 1))};
    }
    out[size_t(p - from)] = t;
  }
}

// One row of the stretch: two texel rows mixed by the vertical weight, then each pixel from its two taps
// (whose second is the texel after the first, but in a picture one texel wide).
void StretchRow(const uint32_t* r0, const uint32_t* r1, int n, int wv, const std::vector<Tap>& cols, bool pairs,
                uint32_t* out) {
  const uint32_t w1 = uint32_t(ONE - wv), w0 = uint32_t(wv);
  size_t k = 0;
#if defined(__SSE2__)
  if (pairs) {
    // The vertical mix once per texel in 16-bit lanes (a grown picture has far fewer texels than pixels),
    // then each pixel's two texels in one load, weighed and summed in 32 bits.
    static std::vector<uint16_t> mixed;
    mixed.resize(size_t(n) * 4 + 8);
    const __m128i zero = _mm_setzero_si128(), v1 = _mm_set1_epi16(short(w1)), v0 = _mm_set1_epi16(short(w0));
    int t = 0;
    for (; t + 2 <= n; t += 2) {
      __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + t)), zero);
      __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + t)), zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed.data() + 4 * t),
                       _mm_add_epi16(_mm_mullo_epi16(top, v1), _mm_mullo_epi16(bottom, v0)));
    }
    for (; t < n; ++t)
      for (int c = 0; c < 4; ++c)
        mixed[size_t(4 * t + c)] = uint16_t(((r0[t] >> (8 * c)) & 255) * w1 + ((r1[t] >> (8 * c)) & 255) * w0);
    for (; k < cols.size(); ++k) {
      const Tap& tap = cols[k];
      __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed.data() + 4 * tap.texel));
      // Each channel of the first texel beside the same channel of the second.
      __m128i side = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
      const short h = short(tap.weight), g = short(ONE - tap.weight);
      __m128i px = _mm_srli_epi32(_mm_madd_epi16(side, _mm_set_epi16(h, g, h, g, h, g, h, g)), 2 * FRAC_BITS);
      px = _mm_packs_epi32(px, px);
      out[k] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(px, px)));
    }
    return;
  }
#endif
  (void)pairs;
  for (; k < cols.size(); ++k) {
    const Tap& t = cols[k];
    const uint32_t a = r0[t.texel], b = r0[t.next], c = r1[t.texel], d = r1[t.next];
    const uint32_t h1 = uint32_t(ONE - t.weight), h0 = uint32_t(t.weight);
    uint32_t px = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t left = ((a >> shift) & 255) * w1 + ((c >> shift) & 255) * w0;
      const uint32_t right = ((b >> shift) & 255) * w1 + ((d >> shift) & 255) * w0;
      px |= ((left * h1 + right * h0) >> (2 * FRAC_BITS)) << shift;
    }
    out[k] = px;
  }
}

// SDL's cut of a scaled copy that lies inside the surface at the clip: the texels [t, t + n) of the cut pixels
// [g0, g1) go, in proportion, and what is left is stretched over what is left of the clip [c0, c1).
void Recut(int& t, int& n, int& g0, int& g1, int c0, int c1) {
  if (g0 >= c0 && g1 <= c1) return;
  const double scale = double(n) / double(g1 - g0);
  double s0 = t, s1 = t + n - 1, d0 = g0 - c0, d1 = g1 - 1 - c0;
  const int width = c1 - c0;
  if (d0 < 0) s0 -= d0 * scale, d0 = 0;
  if (d1 >= width) s1 -= (d1 - width + 1) * scale, d1 = width - 1;
  t = int(std::round(s0));
  n = int(std::round(s1 - s0 + 1));
  g0 = int(std::round(d0)) + c0;
  g1 = g0 + int(std::round(d1 - d0 + 1));
}


// True when every texel row of the box is one colour (a panel's vertical gradient): its stretch is then one
// colour a row, the vertical mix of the row's two texels.
bool RowsAreUniform(const SdlScaledBlit::Picture& src, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j) {
    const uint32_t* row = src.pixels + size_t(y + j) * size_t(src.stride) + x;
    for (int i = 1; i < w; ++i)
      if (row[i] != row[0]) return false;
  }
  return true;
}

uint32_t Mixed(uint32_t top, uint32_t bottom, int wv) {
  uint32_t px = 0;
  for (int shift = 0; shift < 32; shift += 8)
    px |= ((((top >> shift) & 255) * uint32_t(ONE - wv) + ((bottom >> shift) & 255) * uint32_t(wv)) >> FRAC_BITS)
          << shift;
  return px;
}
}  // namespace

void SdlScaledBlit::Grid(const Picture& src, const int* gx, const int* gy, const float* us, const float* vs, int n,
                         SDL_Surface* dst, const SdlDirectBlit::Box& clip, SdlDirectBlit::Mod mod) {
  if (!src.pixels || src.width <= 0 || src.height <= 0 || n < 2 || n > 4) return;
  const int cx0 = std::max(0, clip.x0), cy0 = std::max(0, clip.y0);
  const int cx1 = std::min(dst->w, clip.x1), cy1 = std::min(dst->h, clip.y1);
  // A cell's texels: whole ones, inside the picture.
  auto span = [](float a, float b, int size, int& first, int& count) {
    first = std::clamp(int(std::lround(a)), 0, size - 1);
    count = std::clamp(int(std::lround(b)), first + 1, size) - first;
  };
  static std::vector<Tap> cols, rows;
  static std::vector<uint32_t> line;
  auto* base = static_cast<uint8_t*>(dst->pixels);
  for (int j = 0; j + 1 < n; ++j) {
    for (int i = 0; i + 1 < n; ++i) {
      int ax = gx[i], bx = gx[i + 1], ay = gy[j], by = gy[j + 1];
      if (std::max(ax, cx0) >= std::min(bx, cx1) || std::max(ay, cy0) >= std::min(by, cy1)) continue;
      int tx, tw, ty, th;
      span(us[i], us[i + 1], src.width, tx, tw);
      span(vs[j], vs[j + 1], src.height, ty, th);
      // SDL stretches a copy that leaves the surface whole and then cuts it; one inside it, it cuts first.
      if (ax >= 0 && ay >= 0 && bx <= dst->w && by <= dst->h) {
        Recut(tx, tw, ax, bx, cx0, cx1);
        Recut(ty, th, ay, by, cy0, cy1);
        tx = std::clamp(tx, 0, src.width - 1), tw = std::clamp(tw, 1, src.width - tx);
        ty = std::clamp(ty, 0, src.height - 1), th = std::clamp(th, 1, src.height - ty);
      }
      const int x0 = std::max(ax, cx0), x1 = std::min(bx, cx1), y0 = std::max(ay, cy0), y1 = std::min(by, cy1);
      if (x1 <= x0 || y1 <= y0) continue;
      Taps(th, by - ay, y0 - ay, y1 - ay, rows);
      Taps(tw, bx - ax, x0 - ax, x1 - ax, cols);
      line.resize(size_t(x1 - x0));
      const bool flat = RowsAreUniform(src, tx, ty, tw, th);
      const Tap* last = nullptr;  // the row now in line: a picture grown taller repeats rows
      for (int y = y0; y < y1; ++y) {
        const Tap& r = rows[size_t(y - y0)];
        if (!last || last->texel != r.texel || last->next != r.next || last->weight != r.weight) {
          const uint32_t* r0 = src.pixels + size_t(ty + r.texel) * size_t(src.stride) + tx;
          const uint32_t* r1 = src.pixels + size_t(ty + r.next) * size_t(src.stride) + tx;
          if (flat) std::fill(line.begin(), line.end(), Mixed(r0[0], r1[0], r.weight));
          else StretchRow(r0, r1, tw, r.weight, cols, tw > 1, line.data());
          last = &r;
        }
        SdlDirectBlit::Row(line.data(), reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(dst->pitch)) + x0,
                           x1 - x0, mod);
      }
    }
  }
}
