#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"

namespace {

const Color TOP = Color::RGB8(30, 40, 200), BOTTOM = Color::RGB8(140, 20, 150);
const Color RED = Color::RGB8(230, 20, 20);

bool Near(Color a, Color b, float tol = 0.07f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// The platform's window offscreen (no display needed), drawing a small scene; frames are read back.
struct Shot {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  Scene& scene = engine.scene();
  PlatformParts platform;
  std::unique_ptr<RenderSystem> system;
  Camera* camera = nullptr;
  PixelImage frame;
  Letterbox letterbox;

  ~Shot() { system.reset(); }
  bool Open(int w, int h) {
    PlatformOptions o;
    o.width = w;
    o.height = h;
    o.offscreen = true;
    o.vsync = false;
    o.audio = false;
    platform = Platform::Open(o);
    if (!platform.renderer || !platform.window) return false;
    letterbox = Letterbox(platform.renderer->OutputSize());
    system = std::make_unique<RenderSystem>(*platform.renderer, scene);
    system->Install(engine);
    camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    return true;
  }
  // A vertical gradient filling the camera's view.
  void Background() {
    auto img = std::make_shared<PixelImage>(9, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 9; ++x) img->At(x, y) = PixelImage::Pack(math::Lerp(TOP, BOTTOM, float(y) / 15.f));
    auto* r = scene.CreateObject("Background")->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite("bg", img, 1.6f);
    r->sortingOrder = -10;
  }
  SceneObject* UiText(SceneObject* canvas, const std::string& text, Vec2 centre, Vec2 size, const std::string& font) {
    SceneObject* o = scene.CreateObject("Label", canvas);
    RectTransform* rt = RectTransform::Of(*o);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->font = font;
    t->fontSize = 90;
    t->alignment = TextAlignment::MiddleCenter;
    return o;
  }
  void Draw() {
    engine.RunFrame();
    ASSERT_TRUE(platform.renderer->ReadPixels(frame));
  }
  // Pixel at a canvas point given in screen orientation (y down).
  Color At(Vec2 screen) const {
    Vec2 p = letterbox.CanvasToOutput(screen);
    int x = std::clamp(int(p.x), 0, frame.width - 1), y = std::clamp(int(p.y), 0, frame.height - 1);
    return PixelImage::Unpack(frame.At(x, y));
  }
  // How many pixels inside a canvas rectangle (screen orientation) are close to c.
  int Count(Rect screenRect, Color c, float tol = 0.12f) const {
    Vec2 a = letterbox.CanvasToOutput({screenRect.x, screenRect.y});
    Vec2 b = letterbox.CanvasToOutput({screenRect.x + screenRect.w, screenRect.y + screenRect.h});
    int n = 0;
    for (int y = std::max(0, int(a.y)); y < std::min(frame.height, int(b.y)); ++y)
      for (int x = std::max(0, int(a.x)); x < std::min(frame.width, int(b.x)); ++x)
        n += Near(PixelImage::Unpack(frame.At(x, y)), c, tol) ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(RenderScreenshot, GradientSpriteAndTextsShowInTheFrame) {
  Shot s;
  ASSERT_TRUE(s.Open(360, 640)) << "SDL could not open a window on the dummy driver";
  s.Background();
  auto* red = s.scene.CreateObject("Red")->AddComponent<SpriteRenderer>();
  red->sprite = MakeSprite("red", std::make_shared<PixelImage>(8, 8, PixelImage::Pack(RED)), 8);
  red->transform().localPosition = {1, -2, 0};
  SceneObject* canvas = s.scene.CreateObject("Canvas");
  RectTransform::Of(*canvas);
  canvas->AddComponent<UiCanvas>();
  s.UiText(canvas, "Hello Pelmora", {540, 1500}, {1000, 200}, "sans-bold");
  s.UiText(canvas, "Watch <color=orange>30</color> ads", {540, 1200}, {1000, 200}, "sans");
  s.UiText(canvas, "日本語のテキスト", {540, 900}, {1000, 200}, "cjk");
  s.Draw();
  ASSERT_EQ(s.frame.width, 360);
  ASSERT_EQ(s.frame.height, 640);

  // Background: the gradient's ends at the top and bottom, something between in the middle.
  EXPECT_TRUE(Near(s.At({20, 5}), TOP));
  EXPECT_TRUE(Near(s.At({20, 1915}), BOTTOM));
  Color mid = s.At({20, 960});
  EXPECT_GT(mid.r, TOP.r + 0.1f);
  EXPECT_LT(mid.r, BOTTOM.r - 0.1f);
  // The red sprite is centred where the camera maps its world position.
  Vec2 c = s.camera->WorldToScreenPoint({1, -2, 0});
  EXPECT_TRUE(Near(s.At(c), RED));
  EXPECT_FALSE(Near(s.At(c + Vec2{0, 200}), RED));  // and it is one unit (192) tall only

  // Texts: white pixels inside each label's rectangle (y down: canvas 1500 -> 420), none outside.
  EXPECT_GT(s.Count({40, 1920 - 1600, 1000, 200}, Color::White()), 200);
  EXPECT_GT(s.Count({40, 1920 - 1300, 1000, 200}, Color::White()), 100);
  EXPECT_GT(s.Count({40, 1920 - 1300, 1000, 200}, Color::RGB8(255, 165, 0)), 20);  // the tagged "30"
  EXPECT_GT(s.Count({40, 1920 - 1000, 1000, 200}, Color::White()), 200);           // Japanese glyphs drawn
  EXPECT_EQ(s.Count({40, 1920 - 1750, 1000, 100}, Color::White()), 0);
  EXPECT_EQ(s.Count({40, 1920 - 1600, 1000, 200}, Color::RGB8(255, 165, 0)), 0);  // orange only where tagged

  std::string path = std::string(PELMORA_TEST_BIN_DIR) + "/render_screenshot.png";
  ASSERT_TRUE(s.platform.renderer->SaveScreenshot(path));
  // Read back by another decoder, the file holds the very frame, pixel for pixel.
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 360);
  EXPECT_EQ(argb->h, 640);
  int differing = 0;
  for (int y = 0; y < std::min(argb->h, s.frame.height); ++y)
    for (int x = 0; x < std::min(argb->w, s.frame.width); ++x) {
      uint32_t p = static_cast<const uint32_t*>(argb->pixels)[size_t(y) * size_t(argb->pitch / 4) + size_t(x)];
      differing += p != s.frame.At(x, y) ? 1 : 0;
    }
  SDL_FreeSurface(argb);
  EXPECT_EQ(differing, 0);
}

TEST(RenderScreenshot, SquareWindowLetterboxesTheCanvasBetweenBars) {
  Shot s;
  ASSERT_TRUE(s.Open(480, 480));
  s.system->barColor = Color::Black();
  s.camera->backgroundColor = Color::RGB8(0, 200, 0);
  SceneObject* canvas = s.scene.CreateObject("Canvas");
  RectTransform::Of(*canvas);
  canvas->AddComponent<UiCanvas>();
  SceneObject* panel = s.scene.CreateObject("Panel", canvas);
  RectTransform::Of(*panel)->StretchToParent();
  Image* img = panel->AddComponent<Image>();
  img->color = Color::RGB8(0, 0, 255);  // a plain colour while there is no sprite
  img->type = Image::Type::Filled;
  img->fillAmount = 0.5f;  // left half of the canvas
  s.Draw();
  Rect v = s.platform.renderer->Viewport();
  EXPECT_FLOAT_EQ(v.h, 480);
  EXPECT_FLOAT_EQ(v.w, 270);
  auto px = [&](int x, int y) { return PixelImage::Unpack(s.frame.At(x, y)); };
  EXPECT_TRUE(Near(px(10, 240), Color::Black()));                           // left bar
  EXPECT_TRUE(Near(px(470, 240), Color::Black()));                          // right bar
  EXPECT_TRUE(Near(px(int(v.x) + 20, 240), Color::RGB8(0, 0, 255)));        // filled half
  EXPECT_TRUE(Near(px(int(v.x + v.w) - 20, 240), Color::RGB8(0, 200, 0)));  // camera background
  // Pixels edited in place show in the next frame once the picture's version moves on.
  auto pic = std::make_shared<PixelImage>(2, 2, PixelImage::Pack(Color::RGB8(255, 255, 0)));
  img->sprite = MakeSprite("pic", pic);
  img->color = Color::White();
  s.Draw();
  EXPECT_TRUE(Near(px(int(v.x) + 20, 240), Color::RGB8(255, 255, 0)));
  pic->pixels.assign(4, PixelImage::Pack(Color::RGB8(255, 0, 255)));
  ++pic->version;
  s.Draw();
  EXPECT_TRUE(Near(px(int(v.x) + 20, 240), Color::RGB8(255, 0, 255)));
  // A press on the window maps into canvas units: the viewport's centre is the canvas centre.
  Vec2 centre = s.platform.window->ToCanvas({240, 240});
  EXPECT_NEAR(centre.x, 540, 3);
  EXPECT_NEAR(centre.y, 960, 3);
}

namespace {
// A flat sliced panel on black, placed so that its edges and slice borders fall between output pixels.
Image* SlicedPanel(Shot& s, Color fill, float alpha = 1) {
  SceneObject* canvas = s.scene.CreateObject("Canvas");
  RectTransform::Of(*canvas);
  canvas->AddComponent<UiCanvas>();
  SceneObject* o = s.scene.CreateObject("Panel", canvas);
  RectTransform* rt = RectTransform::Of(*o);
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {500.5f, 1000.2f};
  rt->sizeDelta = {601, 301};
  auto img = std::make_shared<PixelImage>(9, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) img->At(x, y) = PixelImage::Pack({fill.r, fill.g, fill.b, alpha * float(1 + y) / 9.f});
  auto sprite = std::make_shared<SpriteData>(*MakeSprite("panel", img));
  sprite->borderL = sprite->borderR = sprite->borderT = sprite->borderB = 3;
  Image* panel = o->AddComponent<Image>();
  panel->sprite = sprite;
  panel->type = Image::Type::Sliced;
  panel->borderScale = 2.3f;  // 6.9 canvas units: 2.3 output pixels at a third of the canvas
  return panel;
}
}  // namespace

TEST(RenderScreenshot, NineSliceCellsMeetWithoutSeams) {
  Shot s;
  ASSERT_TRUE(s.Open(360, 640));  // a third of the canvas
  s.camera->backgroundColor = Color::Black();
  auto panel = SlicedPanel(s, RED);
  panel->sprite = [&] {  // opaque: any pixel the cells miss stays black
    auto sp = std::make_shared<SpriteData>(*panel->sprite);
    sp->image = std::make_shared<PixelImage>(9, 9, PixelImage::Pack(RED));
    return sp;
  }();
  for (int frame = 0; frame < 5; ++frame) {  // the first frames draw the cells, later ones a resampled copy
    s.Draw();
    // Panel: canvas x 200..801 -> output 66.7..267; y (down) 769.8..1070.8 -> 256.6..356.9.
    int misses = 0;
    for (int x = 68; x <= 265; ++x) misses += Near(PixelImage::Unpack(s.frame.At(x, 306)), RED) ? 0 : 1;
    for (int y = 258; y <= 355; ++y) misses += Near(PixelImage::Unpack(s.frame.At(166, y)), RED) ? 0 : 1;
    EXPECT_EQ(misses, 0) << "frame " << frame;
    EXPECT_TRUE(Near(PixelImage::Unpack(s.frame.At(60, 306)), Color::Black()));  // and no wider than it is
    EXPECT_TRUE(Near(PixelImage::Unpack(s.frame.At(166, 250)), Color::Black()));
  }
}

TEST(RenderScreenshot, SteadyDrawsLookTheSameOnceTheirCopiesAreMade) {
  // Scaled opaque art, a translucent sliced panel and coloured text: the first frame draws them
  // directly, later frames from cached copies; the picture must not change.
  Shot s;
  ASSERT_TRUE(s.Open(360, 640));
  s.Background();
  Image* panel = SlicedPanel(s, Color::RGB8(250, 200, 40), 0.8f);
  s.UiText(panel->Object().Parent(), "Watch <color=orange>30</color> ads", {540, 600}, {1000, 200}, "sans");
  s.Draw();
  PixelImage first = s.frame;
  for (int frame = 0; frame < 6; ++frame) s.Draw();
  ASSERT_EQ(first.pixels.size(), s.frame.pixels.size());
  int worst = 0;
  for (size_t i = 0; i < first.pixels.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      worst = std::max(worst, std::abs(int((first.pixels[i] >> shift) & 255) - int((s.frame.pixels[i] >> shift) & 255)));
  EXPECT_LE(worst, 3);
  EXPECT_GT(s.Count({40, 1920 - 700, 1000, 200}, Color::RGB8(255, 165, 0)), 20);  // the orange stays orange
}
