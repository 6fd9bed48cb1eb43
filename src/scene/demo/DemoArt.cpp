#include "scene/demo/DemoArt.h"

#include <algorithm>
#include <cmath>

#include "scene/art/GameArt.h"
#include "scene/demo/DemoStyle.h"

Sprite DemoArt::Tinted(const Sprite& sprite, Color tint, const std::string& name) {
  auto img = std::make_shared<PixelImage>(*sprite->image);
  for (uint32_t& p : img->pixels) p = PixelImage::Pack(PixelImage::Unpack(p) * tint);
  auto s = std::make_shared<SpriteData>(*sprite);
  s->name = name;
  s->image = std::move(img);
  return s;
}

Sprite DemoArt::TopPart(const Sprite& sprite, float fraction) {
  auto s = std::make_shared<SpriteData>(*sprite);
  s->name = sprite->name + "_top";
  s->rect.h = std::max(1.f, std::ceil(sprite->rect.h * std::clamp(fraction, 0.f, 1.f)));
  s->pivot = {0.5f, 1};
  return s;
}

const DemoArt& DemoArt::Get() {
  static const DemoArt art = [] {
    const GameArt& g = GameArt::Get();
    DemoArt a;
    a.panel = Tinted(g.panel, DemoStyle::PANEL, "demo_panel");
    a.chip = Tinted(g.panel, DemoStyle::CHIP, "demo_chip");
    a.well = Tinted(g.panel, DemoStyle::WELL, "demo_well");
    a.segmentOff = Tinted(g.buttonGrey, DemoStyle::SEGMENT, "demo_segment");
    a.dotOff = Tinted(g.circle, DemoStyle::DOT, "demo_dot");
    a.dotOn = Tinted(g.circle, DemoStyle::GOLD, "demo_dot_on");
    a.handleDot = Tinted(g.circle, DemoStyle::GREEN, "demo_handle_dot");
    a.halo = Tinted(g.circle, DemoStyle::HALO, "demo_halo");
    a.backdrop = TopPart(g.background, BACKDROP_FRACTION);
    const PixelImage& bg = *g.background->image;
    int row = std::min(bg.height - 1, int(a.backdrop->rect.h) - 1);
    a.backdropBelow = PixelImage::Unpack(bg.At(0, row));
    return a;
  }();
  return art;
}
