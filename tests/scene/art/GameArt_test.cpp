#include "scene/art/GameArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {
uint64_t Hash(const Sprite& s) {
  uint64_t h = 1469598103934665603ULL;
  for (uint32_t p : s->image->pixels) h = (h ^ p) * 1099511628211ULL;
  return h ^ (uint64_t(s->image->width) << 32) ^ uint64_t(s->image->height);
}

int Opaque(const PixelImage& img, uint32_t minAlpha = 200) {
  int n = 0;
  for (uint32_t p : img.pixels) n += (p >> 24) >= minAlpha;
  return n;
}

// Mean colour of the opaque pixels.
Color Mean(const PixelImage& img) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (uint32_t p : img.pixels)
    if ((p >> 24) > 200) {
      Color c = PixelImage::Unpack(p);
      r += c.r, g += c.g, b += c.b, ++n;
    }
  return n ? Color(float(r / n), float(g / n), float(b / n)) : Color::Clear();
}

class GameArtTest : public ::testing::Test {
 protected:
  static const GameArt& Art() { return GameArt::Get(); }
  static std::vector<const TargetArt*> Targets() {
    return {&Art().wood, &Art().bosses[0], &Art().bosses[1], &Art().bosses[2]};
  }
};

TEST_F(GameArtTest, EverySpriteHasASizeAndOpaquePixels) {
  // Scenario: each picture the game shows exists and is not blank.
  std::vector<Sprite> all = Art().All();
  EXPECT_EQ(all.size(), size_t(1 + 5 * 4 + 2 * GameArt::KNIFE_COUNT + 24 + LANGUAGE_COUNT));
  std::set<std::string> names;
  for (const Sprite& s : all) {
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->image) << s->name;
    SCOPED_TRACE(s->name);
    EXPECT_TRUE(names.insert(s->name).second) << "duplicate name";
    EXPECT_GT(s->image->width, 0);
    EXPECT_GT(s->image->height, 0);
    EXPECT_EQ(s->image->pixels.size(), size_t(s->image->width) * s->image->height);
    EXPECT_EQ(s->rect.w, float(s->image->width));
    EXPECT_EQ(s->rect.h, float(s->image->height));
    EXPECT_GT(s->pixelsPerUnit, 0.f);
    EXPECT_GT(Opaque(*s->image), 0);
  }
}

TEST_F(GameArtTest, KnifeSkinsAreAllDifferentAndPointUp) {
  // Scenario: the shop shows 40 distinct knives; each has its tip at the top centre.
  std::set<uint64_t> hashes, lockedHashes;
  for (int i = 0; i < GameArt::KNIFE_COUNT; ++i) {
    SCOPED_TRACE("knife " + std::to_string(i));
    const Sprite& k = Art().knives[size_t(i)];
    hashes.insert(Hash(k));
    lockedHashes.insert(Hash(Art().knivesLocked[size_t(i)]));
    const PixelImage& img = *k->image;
    ASSERT_EQ(img.width, GameArt::KNIFE_WIDTH);
    ASSERT_EQ(img.height, GameArt::KNIFE_HEIGHT);
    EXPECT_EQ(k->pivot, Vec2(0.5f, 0.5f));
    int top = -1;
    double sumX = 0;
    int count = 0;
    for (int y = 0; y < img.height && top < 0; ++y)
      for (int x = 0; x < img.width; ++x)
        if ((img.At(x, y) >> 24) > 128) {
          top = y;
          sumX += x + 0.5, ++count;
        }
    // the tip row sits where the documented tip offset says
    float tipRow = img.height * 0.5f - GameArt::KNIFE_TIP_ABOVE_PIVOT;
    EXPECT_NEAR(top, tipRow, 8);
    EXPECT_NEAR(sumX / count, img.width * 0.5, 6);
    // the blade narrows to the tip: the upper tenth holds far fewer pixels than the grip area
    int upper = 0, lower = 0;
    for (int y = 0; y < img.height / 10; ++y)
      for (int x = 0; x < img.width; ++x) upper += (img.At(x, y) >> 24) > 128;
    for (int y = img.height * 7 / 10; y < img.height * 8 / 10; ++y)
      for (int x = 0; x < img.width; ++x) lower += (img.At(x, y) >> 24) > 128;
    EXPECT_LT(upper, lower * 3) << "knife seems upside down";
    EXPECT_NE(Hash(k), Hash(Art().knivesLocked[size_t(i)]));
  }
  EXPECT_EQ(hashes.size(), size_t(GameArt::KNIFE_COUNT));
  EXPECT_GT(lockedHashes.size(), size_t(GameArt::KNIFE_COUNT / 2));
}

TEST_F(GameArtTest, EveryLanguagesCoinIsStruckWithASignOfItsOwn) {
  // Scenario: a currency whose symbol has no glyph would silently get the plain star coin.
  std::set<uint64_t> hashes{Hash(Art().coin)};
  for (const LanguageInfo& l : LANGUAGES) {
    const Sprite& c = Art().CoinOf(l.language);
    ASSERT_TRUE(c) << l.code;
    EXPECT_EQ(c->name, l.coin);
    EXPECT_EQ(c->image->width, Art().coin->image->width) << l.code;
    EXPECT_TRUE(hashes.insert(Hash(c)).second) << l.code << "'s coin looks like another or the star coin";
  }
}

TEST_F(GameArtTest, BossTargetsLookDifferentFromWoodAndEachOther) {
  // Scenario: stage 5 must be recognisable: every boss differs from the wood in its overall
  // colour, and any two discs differ pixel by pixel.
  std::vector<const TargetArt*> t = Targets();
  Color wood = Mean(*t[0]->whole->image);
  for (size_t i = 0; i < t.size(); ++i) {
    if (i > 0) {
      Color d = Mean(*t[i]->whole->image) - wood;
      EXPECT_GT(std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b), 0.15f) << t[i]->whole->name;
    }
    for (size_t j = i + 1; j < t.size(); ++j) {
      const PixelImage &a = *t[i]->whole->image, &b = *t[j]->whole->image;
      ASSERT_EQ(a.pixels.size(), b.pixels.size());
      double diff = 0;
      int n = 0;
      for (size_t k = 0; k < a.pixels.size(); ++k) {
        if ((a.pixels[k] >> 24) < 250 || (b.pixels[k] >> 24) < 250) continue;
        Color d = PixelImage::Unpack(a.pixels[k]) - PixelImage::Unpack(b.pixels[k]);
        diff += (std::fabs(d.r) + std::fabs(d.g) + std::fabs(d.b)) / 3, ++n;
      }
      EXPECT_GT(diff / n, 0.08) << t[i]->whole->name << " vs " << t[j]->whole->name;
    }
  }
}

TEST_F(GameArtTest, PiecesPlacedAtTheCentreRebuildTheDisc) {
  // Scenario: the break pieces start at the target's origin; together they must cover the disc
  // exactly once and each must be roughly a quarter.
  for (const TargetArt* t : Targets()) {
    const PixelImage& whole = *t->whole->image;
    SCOPED_TRACE(t->whole->name);
    ASSERT_EQ(whole.width, GameArt::TARGET_SIZE);
    float cx = t->whole->pivot.x * whole.width, cy = (1 - t->whole->pivot.y) * whole.height;
    std::vector<int> sum(whole.pixels.size(), 0);
    int disc = Opaque(whole, 128);
    for (const Sprite& p : t->pieces) {
      ASSERT_TRUE(p);
      const PixelImage& img = *p->image;
      EXPECT_EQ(p->pixelsPerUnit, t->whole->pixelsPerUnit);
      int left = int(std::lround(cx - p->pivot.x * img.width));
      int top = int(std::lround(cy - (1 - p->pivot.y) * img.height));
      int own = Opaque(img, 128);
      EXPECT_GT(own, disc * 0.15) << p->name;
      EXPECT_LT(own, disc * 0.35) << p->name;
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
          int tx = left + x, ty = top + y;
          ASSERT_TRUE(tx >= 0 && ty >= 0 && tx < whole.width && ty < whole.height) << p->name << " spills out";
          sum[size_t(ty) * whole.width + tx] += int(img.At(x, y) >> 24);
        }
    }
    int missing = 0, doubled = 0, stray = 0;
    for (size_t i = 0; i < sum.size(); ++i) {
      int a = int(whole.pixels[i] >> 24);
      if (a > 250 && sum[i] < 230) ++missing;
      if (sum[i] > 280) ++doubled;
      if (a == 0 && sum[i] > 10) ++stray;
    }
    EXPECT_LT(missing, disc / 1000);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(stray, 0);
  }
}

TEST_F(GameArtTest, StretchableSpritesHaveBordersInsideTheirSize) {
  // Scenario: nine-slice panels, buttons and bars keep their corners when stretched (pill bars
  // stretch sideways only).
  const GameArt& a = Art();
  for (const Sprite& s : {a.panel, a.buttonGreen, a.buttonBlue, a.buttonOrange, a.buttonGrey, a.barTrack, a.barFill}) {
    SCOPED_TRACE(s->name);
    EXPECT_GT(s->borderL, 0);
    EXPECT_GT(s->borderT, 0);
    EXPECT_LT(s->borderL + s->borderR, s->rect.w);
    EXPECT_LE(s->borderB + s->borderT, s->rect.h);
  }
  // the four buttons share one shape but not one colour
  std::set<uint64_t> buttons{Hash(a.buttonGreen), Hash(a.buttonBlue), Hash(a.buttonOrange), Hash(a.buttonGrey)};
  EXPECT_EQ(buttons.size(), 4u);
}

TEST(GameArtBuild, SameSeedSamePicturesOtherSeedOtherWood) {
  // Scenario: the art is repeatable for a seed, and the seed really drives the wood grain.
  GameArt a = GameArt::Build(11), b = GameArt::Build(11), c = GameArt::Build(12);
  std::vector<Sprite> sa = a.All(), sb = b.All();
  ASSERT_EQ(sa.size(), sb.size());
  for (size_t i = 0; i < sa.size(); ++i) EXPECT_EQ(Hash(sa[i]), Hash(sb[i])) << sa[i]->name;
  EXPECT_NE(Hash(a.wood.whole), Hash(c.wood.whole));
}
}  // namespace
