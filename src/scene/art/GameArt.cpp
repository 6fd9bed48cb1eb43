#include "scene/art/GameArt.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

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

const GameArt& GameArt::Get() {
  static const GameArt art = Build(DEFAULT_SEED);
  return art;
}

GameArt GameArt::Build(uint32_t seed) {
  GameArt a;
  const int S = TARGET_SIZE;
  const float R = TARGET_RADIUS, ppu = PIXELS_PER_UNIT;
  // each job fills its own fields only; targets (4 MB float canvases) go two at a time on two lanes
  auto woodThenJewel = [&] {
    a.wood =
        TargetSlicer::Slice(WoodTargetPainter::Draw(seed, S, R), R, "target_wood", seed, ppu, Color::RGB8(92, 50, 20));
    a.bosses[2] = TargetSlicer::Slice(JewelTargetPainter::Draw(seed, S, R), R, "target_jewel", seed + 3, ppu,
                                      Color::RGB8(50, 20, 10));
  };
  auto stoneThenMetal = [&] {
    a.bosses[0] = TargetSlicer::Slice(StoneTargetPainter::Draw(seed, S, R), R, "target_stone", seed + 1, ppu,
                                      Color::RGB8(30, 30, 40));
    a.bosses[1] = TargetSlicer::Slice(MetalTargetPainter::Draw(seed, S, R), R, "target_metal", seed + 2, ppu,
                                      Color::RGB8(20, 24, 34));
  };
  ParallelJobs jobs;
  jobs.Add(woodThenJewel);
  const int perJob = KNIFE_COUNT / 2;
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
    a.coinDollar = Make("coin_dollar", IconPainter::Coin(96, IconPainter::CoinMark::Dollar));
    a.coinReal = Make("coin_real", IconPainter::Coin(96, IconPainter::CoinMark::Real));
    a.coinDong = Make("coin_dong", IconPainter::Coin(96, IconPainter::CoinMark::Dong));
    a.coinYen = Make("coin_yen", IconPainter::Coin(96, IconPainter::CoinMark::Yen));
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
  stoneThenMetal();  // the calling thread takes the longest lane instead of only waiting
  jobs.Wait();
#ifdef __GLIBC__
  malloc_trim(0);  // hand the workers' freed canvases back to the system instead of keeping them mapped
#endif
  return a;
}

std::vector<Sprite> GameArt::All() const {
  std::vector<Sprite> all{background, wood.whole};
  all.insert(all.end(), wood.pieces.begin(), wood.pieces.end());
  for (const TargetArt& b : bosses) {
    all.push_back(b.whole);
    all.insert(all.end(), b.pieces.begin(), b.pieces.end());
  }
  all.insert(all.end(), knives.begin(), knives.end());
  all.insert(all.end(), knivesLocked.begin(), knivesLocked.end());
  for (const Sprite& s :
       {lockIcon,     paypalNote, cashNote,   phoneFragment, coin,        coinDollar,  coinReal,     coinDong,
        coinYen,      paypalIcon, heart,      stageDone,
        stageCurrent, stageTodo,  stageBoss,  panel,         buttonGreen, buttonBlue,  buttonOrange, buttonGrey,
        closeButton,  circle,     whitePixel, barTrack,      barFill,     particleDot, spark,        woodChip})
    all.push_back(s);
  return all;
}
