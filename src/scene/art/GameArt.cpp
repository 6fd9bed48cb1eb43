/*
 * Draws the game's sprites in code, or takes them from a source set beforehand, and shares one
 * finished set. The first Get asks the source, falls back to Build with the default seed and keeps
 * the result for the rest of the run, so SetSource has to come earlier. Build splits the painting
 * into jobs that write to separate fields of one object, and waits for them before returning it.
 * Slots and All walk those fields through the GAME_ART_SPRITES list, which compile-time checks tie
 * to the object's size.
 */
#include "scene/art/GameArt.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <tuple>

#include "scene/art/IconPainter.h"
#include "scene/art/JewelTargetPainter.h"
#include "scene/art/KnifeCatalog.h"
#include "scene/art/KnifePainter.h"
#include "scene/art/MetalTargetPainter.h"
#include "scene/art/NotePainter.h"
#include "scene/art/ParallelJobs.h"
#include "scene/art/StoneTargetPainter.h"
#include "scene/art/TargetSlicer.h"
#include "scene/art/UiPainter.h"
#include "scene/art/WoodTargetPainter.h"

namespace {
Sprite Make(const std::string& name, const Canvas& c, float ppu = GameArt::PIXELS_PER_UNIT) {
  return MakeSprite(name, c.ToImage(), ppu);
}
}  // namespace

namespace {
GameArt::Source& ArtSource() {
  // A function-local static is constructed on the first call, so SetSource works even from another
  // file's static initialiser.
  static GameArt::Source source;
  return source;
}
}  // namespace

void GameArt::SetSource(Source source) { ArtSource() = std::move(source); }

const GameArt& GameArt::Get() {
  static const GameArt art = [] {
    // Calling an empty std::function would throw, so it is tested first. A source that returns
    // nullopt also falls through to Build.
    if (ArtSource())
      if (std::optional<GameArt> kept = ArtSource()()) return std::move(*kept);
    return Build(DEFAULT_SEED);
  }();
  return art;
}

GameArt GameArt::Build(uint32_t seed) {
  GameArt a;
  const float R = TARGET_RADIUS, ppu = PIXELS_PER_UNIT;
  // each job fills its own fields only; each target (a 4 MB float canvas) has a lane of its own
  auto target = [&](TargetArt& out, auto draw, const char* name, uint32_t pieceSeed, Color crack) {
    return [&out, draw, name, pieceSeed, crack, seed, R, ppu] {
      out = TargetSlicer::Slice(draw(seed, TARGET_SIZE, R), R, name, pieceSeed, ppu, crack);
    };
  };
  ParallelJobs jobs;
  jobs.Add(target(a.wood, WoodTargetPainter::Draw, "target_wood", seed, Color::RGB8(92, 50, 20)));
  jobs.Add(target(a.bosses[2], JewelTargetPainter::Draw, "target_jewel", seed + 3, Color::RGB8(50, 20, 10)));
  jobs.Add(target(a.bosses[1], MetalTargetPainter::Draw, "target_metal", seed + 2, Color::RGB8(20, 24, 34)));
  const int perJob = KNIFE_COUNT / 2;
  // With 40 knives perJob is 20, giving jobs for 0 to 19 and 20 to 39. A count of 41 would add a
  // third job for the last knife, which std::min keeps inside the array. KNIFE_COUNT must be at
  // least 2, or the step is 0.
  for (int first = 0; first < KNIFE_COUNT; first += perJob) {
    jobs.Add([&a, first] {
      const auto& styles = KnifeCatalog::All();
      for (int i = first; i < std::min(KNIFE_COUNT, first + perJob); ++i) {
        Canvas knife = KnifePainter::Draw(styles[size_t(i)], KNIFE_WIDTH, KNIFE_HEIGHT);
        a.knives[size_t(i)] = Make("knife" + std::to_string(i), knife);
        a.knivesLocked[size_t(i)] = Make("knife_locked" + std::to_string(i), KnifePainter::DrawLocked(knife));
      }
    });
  }
  jobs.Add([&] {
    a.background = Make("background", UiPainter::Background(90, 160), 100);
    a.lockIcon = Make("lock", IconPainter::Lock(64));
    a.paypalNote = Make("note_paypal", NotePainter::Draw(NotePainter::Green(), NotePainter::Mark::PayPal, 176, 100));
    a.cashNote = Make("note_cash", NotePainter::Draw(NotePainter::Gold(), NotePainter::Mark::Dollar, 176, 100));
    a.phoneFragment = Make("phone_fragment", IconPainter::PhoneFragment(96));
    a.coin = Make("coin", IconPainter::Coin(96));
    // CoinOf reads the coin back by the same column, which must stay below LANGUAGE_COUNT.
    for (const LanguageInfo& l : LANGUAGES) a.coins[l.column] = Make(l.coin, IconPainter::Coin(96, l.symbol));
    a.paypalIcon = Make("paypal_icon", IconPainter::PayPalMark(96));
    a.heart = Make("heart", IconPainter::Heart(96));
    a.stageDone = Make("stage_done", IconPainter::StageMark(IconPainter::Stage::Done, 48));
    a.stageCurrent = Make("stage_current", IconPainter::StageMark(IconPainter::Stage::Current, 48));
    a.stageTodo = Make("stage_todo", IconPainter::StageMark(IconPainter::Stage::Todo, 48));
    a.stageBoss = Make("stage_boss", IconPainter::StageMark(IconPainter::Stage::Boss, 64));
  });
  jobs.Add([&] {
    a.panel = UiPainter::Sliced("panel", UiPainter::Panel(160, 18, 30), 52, 52, 52, 52);
    const int bw = 200, bh = 104;
    a.buttonGreen = UiPainter::Sliced("button_green", UiPainter::Button(UiPainter::Green(), bw, bh), 44, 44, 44, 44);
    a.buttonBlue = UiPainter::Sliced("button_blue", UiPainter::Button(UiPainter::Blue(), bw, bh), 44, 44, 44, 44);
    a.buttonOrange = UiPainter::Sliced("button_orange", UiPainter::Button(UiPainter::Orange(), bw, bh), 44, 44, 44, 44);
    a.buttonGrey = UiPainter::Sliced("button_grey", UiPainter::Button(UiPainter::Grey(), bw, bh), 44, 44, 44, 44);
    a.closeButton = Make("button_close", UiPainter::CloseButton(96), 100);
    a.circle = Make("circle", UiPainter::Circle(128), 100);
    Canvas white(4, 4);
    white.Shade([](int, int, Color& p) { p = Color::White(); });
    a.whitePixel = Make("white", white, 100);
    a.barTrack = UiPainter::Sliced("bar_track", UiPainter::BarTrack(64, 32), 16, 16, 16, 16);
    a.barFill = UiPainter::Sliced("bar_fill", UiPainter::BarFill(64, 32), 16, 16, 16, 16);
    a.particleDot = Make("particle_dot", UiPainter::ParticleDot(32));
    a.spark = Make("spark", UiPainter::Spark(32));
    a.woodChip = Make("wood_chip", UiPainter::WoodChip(24, 16));
  });
  // the calling thread takes a lane of its own instead of only waiting
  target(a.bosses[0], StoneTargetPainter::Draw, "target_stone", seed + 1, Color::RGB8(30, 30, 40))();
  // The jobs write into a through references, so it may not be returned before they finish.
  jobs.Wait();
#ifdef __GLIBC__
  malloc_trim(0);  // hand the workers' freed canvases back to the system instead of keeping them mapped
#endif
  return a;
}

namespace {
// How many sprites a field of the list holds, and its sprites' places.
template <class T>
constexpr size_t SPRITES_IN = 1;
// A target counts as its whole picture plus its pieces, so the three bosses count 3 * (1 +
// pieces).
template <>
constexpr size_t SPRITES_IN<TargetArt> = 1 + std::tuple_size_v<decltype(TargetArt::pieces)>;
template <class T, size_t N>
constexpr size_t SPRITES_IN<std::array<T, N>> = N * SPRITES_IN<T>;

void AddSlots(std::vector<Sprite*>& all, Sprite& s) { all.push_back(&s); }
void AddSlots(std::vector<Sprite*>& all, TargetArt& t) {
  all.push_back(&t.whole);
  for (Sprite& p : t.pieces) all.push_back(&p);
}
template <class T, size_t N>
void AddSlots(std::vector<Sprite*>& all, std::array<T, N>& list) {
  for (T& item : list) AddSlots(all, item);
}

#define GAME_ART_COUNT(type, name) +SPRITES_IN<decltype(GameArt::name)>
constexpr size_t SPRITE_COUNT = 0 GAME_ART_SPRITES(GAME_ART_COUNT);
#undef GAME_ART_COUNT
// A sprite declared beside the list, or a field of TargetArt that AddSlots does not walk, fails here.
static_assert(sizeof(TargetArt) == SPRITES_IN<TargetArt> * sizeof(Sprite), "AddSlots walks every sprite of TargetArt");
// A field of another kind, or a virtual method, would enlarge the class and fail this check too.
static_assert(sizeof(GameArt) == SPRITE_COUNT * sizeof(Sprite), "every sprite of GameArt is in GAME_ART_SPRITES");
}  // namespace

// The pointers lead into this object and must not outlive it. They follow the list's order, with
// arrays and targets flattened in place.
std::vector<Sprite*> GameArt::Slots() {
  std::vector<Sprite*> all;
  all.reserve(SPRITE_COUNT);
#define GAME_ART_SLOT(type, name) AddSlots(all, name);
  GAME_ART_SPRITES(GAME_ART_SLOT)
#undef GAME_ART_SLOT
  return all;
}

std::vector<Sprite> GameArt::All() const {
  std::vector<Sprite> all;
  // The const_cast only lets All reuse the non-const Slots. The sprites are just read here: the
  // object behind Get is const, and writing to it would be undefined behaviour.
  for (Sprite* s : const_cast<GameArt*>(this)->Slots()) all.push_back(*s);
  return all;
}
