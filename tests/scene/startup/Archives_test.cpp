/*
 * Encodes the game's art and sounds into the bytes of the startup cache, decodes them again and
 * compares the two. Full sets from GameArt and GameSounds show that every field survives, while
 * small handmade sets reach shared pictures, empty slots and damaged bytes. The damage tests patch
 * encoded bytes at fixed offsets, so they depend on the archive layout and must change with it.
 * Art decoded from a ByteSource loads its pixels late, which is followed by counting the reads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "scene/art/GameArt.h"
#include "scene/sounds/GameSounds.h"
#include "scene/startup/ArtArchive.h"
#include "scene/startup/SoundArchive.h"
#include "support/CountedBytes.h"

namespace {
// Two empty sprites count as the same, while one empty and one filled stop the comparison before
// anything is dereferenced. The first argument is the original and must have an image, since only
// the decoded one is checked for it.
void ExpectSameSprite(const Sprite& a, const Sprite& b) {
  ASSERT_EQ(bool(a), bool(b));
  if (!a) return;
  SCOPED_TRACE(a->name);
  EXPECT_EQ(a->name, b->name);
  EXPECT_EQ(a->rect.x, b->rect.x);
  EXPECT_EQ(a->rect.y, b->rect.y);
  EXPECT_EQ(a->rect.w, b->rect.w);
  EXPECT_EQ(a->rect.h, b->rect.h);
  EXPECT_EQ(a->pivot.x, b->pivot.x);
  EXPECT_EQ(a->pivot.y, b->pivot.y);
  EXPECT_EQ(a->pixelsPerUnit, b->pixelsPerUnit);
  EXPECT_EQ(a->borderL, b->borderL);
  EXPECT_EQ(a->borderB, b->borderB);
  EXPECT_EQ(a->borderR, b->borderR);
  EXPECT_EQ(a->borderT, b->borderT);
  ASSERT_TRUE(b->image);
  EXPECT_EQ(a->image->width, b->image->width);
  EXPECT_EQ(a->image->height, b->image->height);
  EXPECT_EQ(a->image->version, b->image->version);
  EXPECT_TRUE(a->image->pixels == b->image->pixels);
}

TEST(ArtArchiveTest, TheGamesArtComesBackPixelForPixelInItsPlaces) {
  const GameArt& art = GameArt::Get();
  std::optional<GameArt> back = ArtArchive::Decode(ArtArchive::Encode(art));
  ASSERT_TRUE(back);
  std::vector<Sprite> a = art.All(), b = back->All();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ExpectSameSprite(a[i], b[i]);
  // Named fields land in their own places, not merely in the same order.
  EXPECT_EQ(back->bosses[1].pieces[2]->name, art.bosses[1].pieces[2]->name);
  EXPECT_EQ(back->knivesLocked[7]->name, art.knivesLocked[7]->name);
  EXPECT_EQ(back->woodChip->name, art.woodChip->name);
}

// Every field of a list that came back from the cache is filled, each under a name of its own; the
// walk covers the whole record (a field it missed would come back empty while the first run looks right).
template <class Record, class Item>
void ExpectEveryFieldFilled(const std::vector<Item>& all) {
  // This holds only while the record consists of nothing but Item handles. For example, a list of
  // 18 clips requires GameSounds to be exactly 18 AudioClip handles in size, so a member of
  // another kind, or one left out of All(), fails here.
  EXPECT_EQ(all.size() * sizeof(Item), sizeof(Record)) << "the walk reaches every field";
  std::set<std::string> names;
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_TRUE(all[i]) << "field " << i << " is empty";
    // The set refuses a name it already holds, so two fields filled with the same item are
    // reported.
    EXPECT_TRUE(names.insert(all[i]->name).second) << all[i]->name << " twice";
  }
}

TEST(ArtArchiveTest, NoSpriteOfTheGamesArtIsEmptyAfterACacheRoundTrip) {
  std::optional<GameArt> back = ArtArchive::Decode(ArtArchive::Encode(GameArt::Get()));
  ASSERT_TRUE(back);
  const std::vector<Sprite> all = back->All();
  // An ASSERT inside the helper leaves only the helper. This wrapper ends the test as well, so the
  // loop below never dereferences an empty sprite.
  ASSERT_NO_FATAL_FAILURE(ExpectEveryFieldFilled<GameArt>(all));
  for (const Sprite& s : all) EXPECT_TRUE(s->image && s->image->width * s->image->height > 0) << s->name;
  for (const LanguageInfo& l : LANGUAGES) {
    ASSERT_TRUE(back->CoinOf(l.language)) << l.code;
    EXPECT_EQ(back->CoinOf(l.language)->name, l.coin);
  }
}

// A small art set: a few sprites, two of them cut from one picture, the rest never made.
GameArt Small() {
  GameArt art;
  auto img = std::make_shared<PixelImage>(3, 2);
  // Each pixel gets its own value, 0x01020304 for the first, 0x02040608 for the second and
  // 0x060c1218 for the sixth, so a swapped or shifted pixel shows up in the comparison.
  for (size_t i = 0; i < img->pixels.size(); ++i) img->pixels[i] = uint32_t(0x01020304u * (i + 1));
  img->version = 5;
  auto left = std::make_shared<SpriteData>();
  left->name = "left";
  left->image = img;
  left->rect = {0, 0, 1, 2};
  left->pivot = {0.25f, 0.75f};
  left->pixelsPerUnit = 64;
  // Four different borders, so that two sides exchanged by the archive could not pass as equal.
  left->borderL = 1, left->borderB = 2, left->borderR = 3, left->borderT = 4;
  // Copying the sprite data copies the pointer to the image, so both sprites refer to one picture.
  // Their rectangles split its width of 3 into 1 and 2.
  auto right = std::make_shared<SpriteData>(*left);
  right->name = "right";
  right->rect = {1, 0, 2, 2};
  art.panel = left;
  art.knives[3] = right;
  art.background = MakeSprite("bg", std::make_shared<PixelImage>(1, 1, 0xff00ff00u), 100);
  return art;
}

TEST(ArtArchiveTest, SharedPicturesStaySharedAndUnmadeSpritesStayUnmade) {
  GameArt art = Small();
  std::optional<GameArt> back = ArtArchive::Decode(ArtArchive::Encode(art));
  ASSERT_TRUE(back);
  ExpectSameSprite(art.panel, back->panel);
  ExpectSameSprite(art.knives[3], back->knives[3]);
  ExpectSameSprite(art.background, back->background);
  // Compares the pointers, not the pixels: two equal copies of the picture would fail here.
  EXPECT_EQ(back->panel->image, back->knives[3]->image);
  EXPECT_NE(back->panel->image, back->background->image);
  EXPECT_FALSE(back->knives[2]);
  EXPECT_FALSE(back->wood.whole);
}

TEST(ArtArchiveTest, PicturesReadTheirPixelsOnlyWhenFirstLookedAt) {
  const GameArt art = Small();
  auto source = std::make_shared<CountedBytes>(ArtArchive::Encode(art));
  std::optional<GameArt> back = ArtArchive::Decode(source);
  ASSERT_TRUE(back);
  // Decoding has already read the index, so later reads are counted from this baseline.
  const int indexReads = source->reads;
  const PixelImage& panel = *back->panel->image;
  EXPECT_TRUE(panel.pixels.Pending());
  EXPECT_TRUE(back->background->image->pixels.Pending());
  EXPECT_EQ(panel.width, 3);
  EXPECT_EQ(panel.pixels.size(), 6u);  // sizes need no read
  EXPECT_EQ(source->reads, indexReads);
  // The first look at a pixel loads the picture, which costs exactly one read of the source.
  EXPECT_EQ(panel.At(2, 1), art.panel->image->At(2, 1));
  EXPECT_EQ(source->reads, indexReads + 1);
  ExpectSameSprite(art.panel, back->panel);
  ExpectSameSprite(art.knives[3], back->knives[3]);  // the same picture: read once
  EXPECT_EQ(source->reads, indexReads + 1);
  // Loading is per picture: reading the shared one leaves the background still waiting.
  EXPECT_TRUE(back->background->image->pixels.Pending());

  // Writing to a picture gives it its own copy; other sprites of the picture keep what was read.
  auto copy = std::make_shared<PixelImage>(panel);
  // The write goes through the non-const At, after which the copy no longer shares its pixels with
  // the decoded picture.
  copy->At(0, 0) = 0xdeadbeefu;
  EXPECT_EQ(copy->At(0, 0), 0xdeadbeefu);
  EXPECT_EQ(panel.At(0, 0), art.panel->image->At(0, 0));
  EXPECT_FALSE(copy->pixels.Shared());

  // A file that fails when a picture is first drawn gives a clear picture, not a crash.
  source->failing = true;
  const PixelImage& bg = *back->background->image;
  ASSERT_EQ(bg.pixels.size(), 1u);
  EXPECT_EQ(bg.At(0, 0), 0u);
}

TEST(ArtArchiveTest, CutOrPaddedBytesAreRefused) {
  const std::string bytes = ArtArchive::Encode(Small());
  // Tries every shorter length, from no bytes at all to just one missing, and stops at the first
  // one that is accepted.
  for (size_t keep = 0; keep < bytes.size(); ++keep)
    ASSERT_FALSE(ArtArchive::Decode(std::string_view(bytes).substr(0, keep))) << keep;
  EXPECT_FALSE(ArtArchive::Decode(bytes + '\0'));
}

TEST(ArtArchiveTest, ImpossibleCountsAndSizesAreRefused) {
  const std::string good = ArtArchive::Encode(Small());
  // Overwrites four bytes in a copy and keeps the length, so a refusal comes from the changed
  // value and not from a cut or padded file.
  auto with = [&](size_t at, uint32_t value) {
    std::string b = good;
    std::memcpy(b.data() + at, &value, sizeof value);
    return b;
  };
  // Layout: the index's size (8 bytes); the index: picture count, then per picture width, height and
  // version (8 bytes), then the sprites; then the pixels.
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"an index larger than the bytes", 0, 0x7fffffff},
      {"an index cut short", 0, 12},
      {"no pictures, sprites pointing at them", 8, 0},
      {"more pictures than bytes", 8, 0x7fffffff},
      {"zero width", 12, 0},
      {"negative width", 12, 0x80000000u},
      {"huge width", 12, 1u << 20},
      {"width that overruns the bytes", 12, 3000},
      {"zero height", 16, 0},
  };
  for (const Case& c : cases) EXPECT_FALSE(ArtArchive::Decode(with(c.at, c.value))) << c.what;
  // The sprite count must be this build's: the first picture is the 1x1 background, the second 3x2.
  const size_t spriteCount = 8 + 4 + 16 + 16;
  EXPECT_FALSE(ArtArchive::Decode(with(spriteCount, uint32_t(GameArt().Slots().size() - 1))));
  EXPECT_FALSE(ArtArchive::Decode(with(spriteCount, uint32_t(GameArt().Slots().size() + 1))));
  // Writing the right count must still decode. This shows that the offset does point at the sprite
  // count, so the two refusals above are due to the count alone.
  EXPECT_TRUE(ArtArchive::Decode(with(spriteCount, uint32_t(GameArt().Slots().size()))));
}

// Works like ExpectSameSprite: two empty clips match, and a single empty one ends the comparison.
void ExpectSameClip(const AudioClip& a, const AudioClip& b) {
  ASSERT_EQ(bool(a), bool(b));
  if (!a) return;
  SCOPED_TRACE(a->name);
  EXPECT_EQ(a->name, b->name);
  EXPECT_EQ(a->sampleRate, b->sampleRate);
  EXPECT_EQ(a->channels, b->channels);
  EXPECT_TRUE(a->samples == b->samples);
}

TEST(SoundArchiveTest, TheGamesSoundsComeBackSampleForSample) {
  const GameSounds& sounds = GameSounds::Get();
  std::optional<GameSounds> back = SoundArchive::Decode(SoundArchive::Encode(sounds));
  ASSERT_TRUE(back);
  std::vector<AudioClip> a = sounds.All(), b = back->All();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ExpectSameClip(a[i], b[i]);
  EXPECT_EQ(back->music->name, sounds.music->name);
  EXPECT_EQ(back->bossHit->name, sounds.bossHit->name);
}

TEST(SoundArchiveTest, NoSoundOfTheGameIsEmptyAfterACacheRoundTrip) {
  std::optional<GameSounds> back = SoundArchive::Decode(SoundArchive::Encode(GameSounds::Get()));
  ASSERT_TRUE(back);
  const std::vector<AudioClip> all = back->All();
  // As with the art, a fatal failure in the helper must end this test before the loop dereferences
  // a clip.
  ASSERT_NO_FATAL_FAILURE(ExpectEveryFieldFilled<GameSounds>(all));
  for (const AudioClip& c : all) EXPECT_FALSE(c->samples.empty()) << c->name;
}

TEST(SoundArchiveTest, CutPaddedOrImpossibleBytesAreRefused) {
  GameSounds small;
  auto clip = std::make_shared<AudioClipData>();
  clip->name = "tick";
  clip->sampleRate = 22050;
  clip->channels = 2;
  // Six samples over two channels, including both ends of the 16-bit range, so a lost sign or a
  // narrowed value would show.
  clip->samples = {1, -2, 3, -4, 32767, -32768};
  small.click = clip;
  const std::string bytes = SoundArchive::Encode(small);
  std::optional<GameSounds> back = SoundArchive::Decode(bytes);
  ASSERT_TRUE(back);
  ExpectSameClip(small.click, back->click);
  EXPECT_FALSE(back->music);
  for (size_t keep = 0; keep < bytes.size(); ++keep)
    ASSERT_FALSE(SoundArchive::Decode(std::string_view(bytes).substr(0, keep))) << keep;
  EXPECT_FALSE(SoundArchive::Decode(bytes + '\0'));
  // Layout: count, then per clip a presence byte; click is the seventh clip.
  const size_t rateAt = 4 + 6 + 1 + 4 + 4;
  for (int32_t rate : {0, -1, 1 << 30}) {
    std::string b = bytes;
    std::memcpy(b.data() + rateAt, &rate, sizeof rate);
    EXPECT_FALSE(SoundArchive::Decode(b)) << rate;
  }
  std::string twoFlag = bytes;
  // Byte 4 follows the count and is the presence byte of the first clip. A value of 2 must be
  // refused, not taken as present.
  twoFlag[4] = 2;
  EXPECT_FALSE(SoundArchive::Decode(twoFlag));
}
}  // namespace
