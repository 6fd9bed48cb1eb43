/*
 * Packs a GameArt's sprites into one byte string and restores them without loading the pixels. The
 * layout is an 8-byte index size, the index (pictures, then sprites) and the raw pixels in picture
 * order. Pixel offsets are not stored: Decode rebuilds them by adding up picture sizes, so both
 * sides must keep the same order and field types. Decode returns either a complete GameArt or
 * nullopt, never a partly filled one.
 */
#include "scene/startup/ArtArchive.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "scene/startup/ByteReader.h"
#include "scene/startup/ByteWriter.h"

namespace {
constexpr uint32_t NO_IMAGE = 0xffffffffu;  // a sprite that was never made
constexpr int MAX_SIDE = 1 << 14;
constexpr size_t MAX_NAME = 256;
constexpr uint64_t MAX_INDEX = 16u << 20;  // far beyond the few kilobytes of this game's sprites

// Put and read back as one value, so the order of these floats is part of the format; border runs
// left, bottom, right, top.
struct SpriteFields {
  float rect[4], pivot[2], pixelsPerUnit, border[4];
};
}  // namespace

std::string ArtArchive::Encode(const GameArt& art) {
  std::vector<Sprite> sprites = art.All();
  std::vector<const PixelImage*> images;
  std::unordered_map<const PixelImage*, uint32_t> index;
  // Sprites sharing a picture store it once. The map takes images.size() before the push, which is
  // the index the picture is about to get.
  for (const Sprite& s : sprites)
    if (s && s->image && index.emplace(s->image.get(), uint32_t(images.size())).second) images.push_back(s->image.get());

  ByteWriter head;
  head.Put(uint32_t(images.size()));
  for (const PixelImage* img : images) {
    head.Put(int32_t(img->width));
    head.Put(int32_t(img->height));
    head.Put(img->version);
  }
  head.Put(uint32_t(sprites.size()));
  for (const Sprite& s : sprites) {
    if (!s || !s->image) {
      head.Put(NO_IMAGE);
      continue;
    }
    head.Put(index.at(s->image.get()));
    head.String(s->name);
    SpriteFields f{{s->rect.x, s->rect.y, s->rect.w, s->rect.h},
                   {s->pivot.x, s->pivot.y},
                   s->pixelsPerUnit,
                   {s->borderL, s->borderB, s->borderR, s->borderT}};
    head.Put(f);
  }
  // The index, then every picture's pixels in its order: a reader takes the index and leaves the
  // pixels where they are until a picture is drawn.
  ByteWriter w;
  w.Put(uint64_t(head.bytes().size()));
  w.Raw(head.bytes().data(), head.bytes().size());
  for (const PixelImage* img : images) w.Raw(img->pixels.data(), img->pixels.size() * sizeof(uint32_t));
  return std::move(w.bytes());
}

std::optional<GameArt> ArtArchive::Decode(std::string_view bytes) {
  // Copied because pixels are fetched from the source later, when the caller's bytes may be gone.
  return Decode(ByteSource::OfString(std::string(bytes)));
}

std::optional<GameArt> ArtArchive::Decode(const std::shared_ptr<const ByteSource>& source) {
  const uint64_t total = source->Size();
  uint64_t headSize = 0;
  if (total < sizeof headSize || !source->Read(0, &headSize, sizeof headSize)) return std::nullopt;
  // Subtracting from total, already known to be at least 8, avoids the wrap-around that adding to
  // a huge headSize could cause.
  if (headSize > MAX_INDEX || headSize > total - sizeof headSize) return std::nullopt;
  std::string head(size_t(headSize), '\0');
  if (!source->Read(sizeof headSize, head.data(), head.size())) return std::nullopt;
  ByteReader r(head);

  uint64_t at = sizeof headSize + headSize;  // where the next picture's pixels start
  uint32_t imageCount = 0;
  // A picture's entry takes 16 bytes (4 + 4 + 8), so a larger count cannot fit; this is tested
  // before reserve allocates for it.
  if (!r.Get(imageCount) || imageCount > r.Left() / 16) return std::nullopt;
  std::vector<std::shared_ptr<PixelImage>> images;
  images.reserve(imageCount);
  for (uint32_t i = 0; i < imageCount; ++i) {
    int32_t width = 0, height = 0;
    uint64_t version = 0;
    if (!r.Get(width) || !r.Get(height) || !r.Get(version)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return std::nullopt;
    size_t count = size_t(width) * size_t(height);
    // at never exceeds total here, so the subtraction cannot wrap. A 512 by 512 picture needs
    // 1048576 bytes.
    if (count * sizeof(uint32_t) > total - at) return std::nullopt;
    auto img = std::make_shared<PixelImage>();
    img->width = width;
    img->height = height;
    img->version = version;
    img->pixels = PixelBuffer::Deferred(source, at, count);
    at += count * sizeof(uint32_t);
    images.push_back(std::move(img));
  }
  // Bytes left over after the last picture mean that the index and the pixels disagree.
  if (at != total) return std::nullopt;

  GameArt art;
  std::vector<Sprite*> slots = art.Slots();
  uint32_t spriteCount = 0;
  // Sprites are matched to slots by position alone, so an archive holding a different number of
  // them is refused.
  if (!r.Get(spriteCount) || spriteCount != slots.size()) return std::nullopt;
  for (Sprite* slot : slots) {
    uint32_t image = 0;
    if (!r.Get(image)) return std::nullopt;
    // Tested before the range check, which would reject this marker; the slot stays as GameArt
    // made it.
    if (image == NO_IMAGE) continue;
    if (image >= images.size()) return std::nullopt;
    auto s = std::make_shared<SpriteData>();
    SpriteFields f{};
    if (!r.String(s->name, MAX_NAME) || !r.Get(f)) return std::nullopt;
    s->image = images[image];
    s->rect = {f.rect[0], f.rect[1], f.rect[2], f.rect[3]};
    s->pivot = {f.pivot[0], f.pivot[1]};
    s->pixelsPerUnit = f.pixelsPerUnit;
    s->borderL = f.border[0];
    s->borderB = f.border[1];
    s->borderR = f.border[2];
    s->borderT = f.border[3];
    *slot = std::move(s);
  }
  if (r.Left() != 0) return std::nullopt;
  return art;
}
