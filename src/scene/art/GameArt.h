#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/localisation/LanguageInfo.h"
#include "scene/art/TargetArt.h"

// Every picture of the game, drawn in code at start. Game sprites use PIXELS_PER_UNIT; UI sprites
// are meant to be shown at their pixel size on the 1080x1920 reference canvas.
class GameArt {
 public:
  static constexpr int KNIFE_COUNT = 40;
  static constexpr int BOSS_COUNT = 3;
  static constexpr uint32_t DEFAULT_SEED = 20240611u;
  static constexpr float PIXELS_PER_UNIT = 200.f;
  static constexpr int TARGET_SIZE = 512;        // canvas of a target, disc centred
  static constexpr float TARGET_RADIUS = 250.f;  // disc radius in pixels
  static constexpr int KNIFE_WIDTH = 72, KNIFE_HEIGHT = 288;
  // Knife pivot is the picture's centre; the blade tip (where a knife sticks) is this many pixels
  // above it, on the centre line.
  static constexpr float KNIFE_TIP_ABOVE_PIVOT = KNIFE_HEIGHT * 0.5f - 3.f;

  // Built once with DEFAULT_SEED on first use (thread-safe), then shared.
  static const GameArt& Get();
  // Where Get's first call looks before building: the art kept from an earlier run, or nullopt.
  // Set it before anything asks for the art.
  using Source = std::function<std::optional<GameArt>()>;
  static void SetSource(Source source);
  static GameArt Build(uint32_t seed);

  Sprite background;  // portrait gradient, small: stretch it over the screen

  TargetArt wood;
  std::array<TargetArt, BOSS_COUNT> bosses;  // stone, metal, jewelled

  std::array<Sprite, KNIFE_COUNT> knives;        // blade tip up
  std::array<Sprite, KNIFE_COUNT> knivesLocked;  // the shop's locked look, same size as the knife
  Sprite lockIcon;

  Sprite paypalNote, cashNote;  // banknotes: green PayPal, gold Cash
  Sprite phoneFragment, coin, paypalIcon, heart;
  // The Cash balance's coin struck with each language's currency sign, by the languages' table column.
  std::array<Sprite, LANGUAGE_COUNT> coins;
  Sprite stageDone, stageCurrent, stageTodo, stageBoss;

  // UI; panels, buttons and bars carry nine-slice borders.
  Sprite panel;
  Sprite buttonGreen, buttonBlue, buttonOrange, buttonGrey;
  Sprite closeButton, circle, whitePixel;
  Sprite barTrack, barFill;
  Sprite particleDot, spark, woodChip;

  const Sprite& CoinOf(Language language) const { return coins[LanguageInfo::Of(language).column]; }

  // Every sprite above, in declaration order (for tools and checks).
  std::vector<Sprite> All() const;
  // The same, as the fields themselves, to fill them in.
  std::vector<Sprite*> Slots();
};
