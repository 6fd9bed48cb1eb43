#include "scene/startup/ArtArchive.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "scene/art/ParallelJobs.h"
#include "scene/startup/ByteReader.h"
#include "scene/startup/ByteWriter.h"

namespace {
constexpr uint32_t NO_IMAGE = 0xffffffffu;  // a sprite that was never made
constexpr int MAX_SIDE = 1 << 14;
constexpr size_t MAX_NAME = 256;

struct SpriteFields {
  float rect[4], pivot[2], pixelsPerUnit, border[4];
};
}  // namespace

std::string ArtArchive::Encode(const GameArt& art) {
  std::vector<Sprite> sprites = art.All();
  std::vector<const PixelImage*> images;
  std::unordered_map<const PixelImage*, uint32_t> index;
  for (const Sprite& s : sprites)
    if (s && s->image && index.emplace(s->image.get(), uint32_t(images.size())).second) images.push_back(s->image.get());

  ByteWriter w;
  w.Put(uint32_t(images.size()));
  for (const PixelImage* img : images) {
    w.Put(int32_t(img->width));
    w.Put(int32_t(img->height));
    w.Put(img->version);
    w.Raw(img->pixels.data(), img->pixels.size() * sizeof(uint32_t));
  }
  w.Put(uint32_t(sprites.size()));
  for (const Sprite& s : sprites) {
    if (!s || !s->image) {
      w.Put(NO_IMAGE);
      continue;
    }
    w.Put(index.at(s->image.get()));
    w.String(s->name);
    SpriteFields f{{s->rect.x, s->rect.y, s->rect.w, s->rect.h},
                   {s->pivot.x, s->pivot.y},
                   s->pixelsPerUnit,
                   {s->borderL, s->borderB, s->borderR, s->borderT}};
    w.Put(f);
  }
  return std::move(w.bytes());
}

std::optional<GameArt> ArtArchive::Decode(std::string_view bytes) {
  ByteReader r(bytes);
  uint32_t imageCount = 0;
  // Each picture takes more than its 16 bytes of header, so a count beyond that cannot be real.
  if (!r.Get(imageCount) || imageCount > r.Left() / 16) return std::nullopt;
  std::vector<std::shared_ptr<PixelImage>> images;
  std::vector<const char*> sources;  // where each picture's pixels start in bytes
  images.reserve(imageCount);
  sources.reserve(imageCount);
  size_t pixelBytes = 0;
  for (uint32_t i = 0; i < imageCount; ++i) {
    int32_t width = 0, height = 0;
    uint64_t version = 0;
    if (!r.Get(width) || !r.Get(height) || !r.Get(version)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return std::nullopt;
    size_t count = size_t(width) * size_t(height);
    if (count > r.Left() / sizeof(uint32_t)) return std::nullopt;
    auto img = std::make_shared<PixelImage>();
    img->width = width;
    img->height = height;
    img->version = version;
    sources.push_back(bytes.data() + (bytes.size() - r.Left()));
    r.Skip(count * sizeof(uint32_t));
    pixelBytes += count * sizeof(uint32_t);
    images.push_back(std::move(img));
  }
  // The copies are most of the work (fresh pages for every picture): a few lanes share them out.
  const size_t lanes = std::clamp<size_t>(pixelBytes / (2u << 20), 1, 4), share = pixelBytes / lanes + 1;
  {
    ParallelJobs jobs;
    for (size_t i = 0; i < images.size();) {
      size_t first = i, bytesInLane = 0;
      while (i < images.size() && (bytesInLane < share || i == first)) {
        bytesInLane += images[i]->width * size_t(images[i]->height) * sizeof(uint32_t);
        ++i;
      }
      jobs.Add([&images, &sources, first, end = i] {
        for (size_t k = first; k < end; ++k) {
          PixelImage& img = *images[k];
          img.pixels.resize(size_t(img.width) * size_t(img.height));
          std::memcpy(img.pixels.data(), sources[k], img.pixels.size() * sizeof(uint32_t));
        }
      });
    }
    jobs.Wait();
  }

  GameArt art;
  std::vector<Sprite*> slots = art.Slots();
  uint32_t spriteCount = 0;
  if (!r.Get(spriteCount) || spriteCount != slots.size()) return std::nullopt;
  for (Sprite* slot : slots) {
    uint32_t image = 0;
    if (!r.Get(image)) return std::nullopt;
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
