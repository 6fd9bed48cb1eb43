// Writes a PNG contact sheet of the game's procedural art:
// art_sheet OUT.png [all|targets|knives|icons] [shrink] [x,y,w,h crop before shrinking]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/PngEncoder.h"
#include "scene/art/GameArt.h"

namespace {
// An opaque picture with the alpha in the top byte, stored row by row from the top: pixel (x, y)
// is px[y * w + x].
struct Sheet {
  int w, h;
  std::vector<uint32_t> px;
  Sheet(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Squares of 16 pixels make see-through parts of a sprite stand out. Pixel (20, 5) lies in
        // square (1, 0), an odd sum, and gets the second colour.
        bool check = ((x / 16) + (y / 16)) % 2 == 0;
        px[size_t(y) * w + x] = check ? 0xFF2A2448u : 0xFF332C55u;
      }
  }
  void Blit(const Sprite& s, int ox, int oy) {
    const PixelImage& img = *s->image;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        int tx = ox + x, ty = oy + y;
        // Parts that fall outside the sheet are skipped, so a sprite may overlap its edge.
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
        // dst is a reference into px, so assigning to it below changes the sheet.
        uint32_t src = img.At(x, y), &dst = px[size_t(ty) * w + tx];
        float a = float(src >> 24) / 255.f;
        uint32_t out = 0xFF000000u;
        for (int sh = 0; sh < 24; sh += 8) {
          // Weighs the sprite's colour by its alpha and the sheet's by the rest. White at alpha
          // 128 over a channel of 36 gives 128 + 17.9, rounded to 146.
          float c = float((src >> sh) & 255) * a + float((dst >> sh) & 255) * (1 - a);
          out |= uint32_t(c + 0.5f) << sh;
        }
        dst = out;
      }
  }
  // Draws a piece where its pivot lands on (cx, cy), pushed outward by `gap` pixels.
  void BlitPiece(const Sprite& s, int cx, int cy, float gap) {
    float pieceW = float(s->image->width), pieceH = float(s->image->height);
    // The pivot's y counts up from the bottom while rows count down, hence 1 - y: a piece 200 high
    // with pivot y 0.25 starts 150 above cy.
    float left = float(cx) - s->pivot.x * pieceW, top = float(cy) - (1 - s->pivot.y) * pieceH;
    float dx = left + pieceW * 0.5f - float(cx), dy = top + pieceH * 0.5f - float(cy);
    float len = std::sqrt(dx * dx + dy * dy);
    // A piece whose pivot is its own centre has no outward direction and stays put, which also
    // avoids a division by zero. For an offset of (30, 40) and a gap of 22 the push is (13.2,
    // 17.6).
    if (len > 0) {
      left += dx / len * gap;
      top += dy / len * gap;
    }
    Blit(s, int(std::lround(left)), int(std::lround(top)));
  }
};

// Places sprites left to right, wrapping at maxWidth.
struct Flow {
  // x and y are the next free spot, with a margin of 16, and rowH is the tallest item in the
  // current row.
  int x = 16, y = 16, rowH = 0, maxWidth;
  explicit Flow(int mw) : maxWidth(mw) {}
  void Place(int w, int h, int& ox, int& oy) {
    // The test on x keeps an item wider than the sheet in a row of its own instead of wrapping an
    // empty row.
    if (x + w + 16 > maxWidth && x > 16) NewRow();
    ox = x;
    oy = y;
    x += w + 16;
    rowH = std::max(rowH, h);
  }
  void NewRow() {
    // An empty row is not ended, so repeated calls leave no blank band between sections.
    if (rowH == 0) return;
    x = 16;
    y += rowH + 24;
    rowH = 0;
  }
};

struct Item {
  Sprite sprite;
  int w, h;
};

// The pointers refer into art, which must outlive the list.
void LayoutTargets(const GameArt& art, std::vector<std::pair<const TargetArt*, int>>& out) {
  out.push_back({&art.wood, 0});
  for (const TargetArt& b : art.bosses) out.push_back({&b, 0});
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: art_sheet OUT.png [all|targets|knives|icons] [shrink]\n");
    return 2;
  }
  std::string part = argc > 2 ? argv[2] : "all";
  // Text that is no number reads as 0 and is raised to 1, which means no shrinking.
  int shrink = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  const GameArt& art = GameArt::Get();
  const int width = 2240;

  // measure pass, then draw pass, with the same flow
  auto run = [&](Sheet* sheet) {
    Flow flow(width);
    int ox, oy;
    if (part == "all" || part == "targets") {
      std::vector<std::pair<const TargetArt*, int>> targets;
      LayoutTargets(art, targets);
      for (auto& [t, unused] : targets) {
        (void)unused;
        flow.Place(512, 512, ox, oy);
        if (sheet) sheet->Blit(t->whole, ox, oy);
        // The cell is wider than the disc's 512 because the pieces move out by 22 on both sides:
        // 512 + 44 = 556. A disc and its pieces take 1104 with margins, so two targets fit in a
        // row of 2240.
        flow.Place(560, 512, ox, oy);
        if (sheet)
          for (const Sprite& p : t->pieces) sheet->BlitPiece(p, ox + 280, oy + 256, 22);
      }
      flow.NewRow();
    }
    if (part == "all" || part == "knives") {
      for (const auto* list : {&art.knives, &art.knivesLocked}) {
        int n = 0;
        for (const Sprite& k : *list) {
          // Rows hold 20 knives at most, and n restarts for each list, so the locked knives begin
          // a new row.
          if (n++ % 20 == 0) flow.NewRow();
          flow.Place(k->image->width, k->image->height, ox, oy);
          if (sheet) sheet->Blit(k, ox, oy);
        }
      }
      flow.NewRow();
    }
    if (part == "all" || part == "icons") {
      flow.Place(270, 480, ox, oy);
      if (sheet) {
        // the background stretched by 3 as the screen would show it
        const PixelImage& bg = *art.background->image;
        // Writes straight into px without Blit's bounds check, so it relies on the 270 x 480 cell
        // just placed.
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 270; ++x) sheet->px[size_t(oy + y) * sheet->w + ox + x] = bg.At(x / 3, y / 3);
      }
      std::vector<Sprite> rest{art.lockIcon,   art.paypalNote,  art.cashNote,    art.phoneFragment, art.coin,
                               art.paypalIcon, art.heart,       art.stageDone,   art.stageCurrent,  art.stageTodo,
                               art.stageBoss,  art.panel,       art.buttonGreen, art.buttonBlue,    art.buttonOrange,
                               art.buttonGrey, art.closeButton, art.circle,      art.whitePixel,    art.barTrack,
                               art.barFill,    art.particleDot, art.spark,       art.woodChip};
      for (const Sprite& s : rest) {
        flow.Place(s->image->width, s->image->height, ox, oy);
        if (sheet) sheet->Blit(s, ox, oy);
      }
      flow.NewRow();
    }
    // Every section ends its last row, so y is already below it. An unknown part name places
    // nothing and gives a height of 32.
    return flow.y + 16;
  };
  int height = run(nullptr);
  Sheet sheet(width, height);
  run(&sheet);

  int cx, cy, cw, ch;
  // All four numbers must be read and the size be positive, or the sheet stays whole.
  if (argc > 4 && std::sscanf(argv[4], "%d,%d,%d,%d", &cx, &cy, &cw, &ch) == 4 && cw > 0 && ch > 0) {
    // Areas of the crop that lie beyond the sheet keep the checkerboard.
    Sheet crop(cw, ch);
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x)
        if (cx + x >= 0 && cy + y >= 0 && cx + x < sheet.w && cy + y < sheet.h)
          crop.px[size_t(y) * cw + x] = sheet.px[size_t(cy + y) * sheet.w + cx + x];
    sheet = std::move(crop);
  }
  if (shrink > 1) {
    // Leftover columns and rows are dropped: 2240 / 3 gives 746 columns and leaves out the last 2.
    Sheet small(sheet.w / shrink, sheet.h / shrink);
    for (int y = 0; y < small.h; ++y)
      for (int x = 0; x < small.w; ++x) {
        // Averages a block of shrink x shrink pixels per channel, rounded down: 10, 11, 12 and 14
        // give 47 / 4 = 11.
        uint32_t sum[3] = {0, 0, 0};
        for (int j = 0; j < shrink; ++j)
          for (int i = 0; i < shrink; ++i) {
            uint32_t p = sheet.px[size_t(y * shrink + j) * sheet.w + x * shrink + i];
            for (int c = 0; c < 3; ++c) sum[c] += (p >> (c * 8)) & 255;
          }
        uint32_t out = 0xFF000000u;
        for (int c = 0; c < 3; ++c) out |= (sum[c] / uint32_t(shrink * shrink)) << (c * 8);
        small.px[size_t(y) * small.w + x] = out;
      }
    sheet = std::move(small);
  }
  PixelImage picture(sheet.w, sheet.h);
  std::copy(sheet.px.begin(), sheet.px.end(), picture.pixels.begin());
  std::string png, error;
  if (!PngEncoder::Encode(picture, png) || !Files::WriteAllText(argv[1], png, &error)) {
    // When encoding fails nothing is written and error stays empty, which is how the two failures
    // are told apart.
    std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", argv[1], error.empty() ? "cannot encode" : error.c_str());
    return 1;
  }
  std::printf("art_sheet: wrote %s (%dx%d, %zu sprites)\n", argv[1], sheet.w, sheet.h, art.All().size());
  return 0;
}
