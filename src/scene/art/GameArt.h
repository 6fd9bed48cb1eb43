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

  using Bosses = std::array<TargetArt, BOSS_COUNT>;
  using Knives = std::array<Sprite, KNIFE_COUNT>;
  using Coins = std::array<Sprite, LANGUAGE_COUNT>;
  // Every picture of the game, declared once: the fields and Slots() both come from this list, so a
  // sprite cannot be added without the art cache keeping it.
#define GAME_ART_SPRITES(X)                                                                                   \
  X(Sprite, background) /* portrait gradient, small: stretch it over the screen */                            \
  X(TargetArt, wood)                                                                                          \
  X(Bosses, bosses) /* stone, metal, jewelled */                                                              \
  X(Knives, knives) /* blade tip up */                                                                        \
  X(Knives, knivesLocked) /* the shop's locked look, same size as the knife */                                \
  X(Sprite, lockIcon)                                                                                         \
  X(Sprite, paypalNote) /* banknotes: green PayPal, gold Cash */                                              \
  X(Sprite, cashNote)                                                                                         \
  X(Sprite, phoneFragment)                                                                                    \
  X(Sprite, coin)                                                                                             \
  X(Coins, coins) /* the Cash coin with each currency's sign, by the languages' table column */               \
  X(Sprite, paypalIcon)                                                                                       \
  X(Sprite, heart)                                                                                            \
  X(Sprite, stageDone)                                                                                        \
  X(Sprite, stageCurrent)                                                                                     \
  X(Sprite, stageTodo)                                                                                        \
  X(Sprite, stageBoss)                                                                                        \
  X(Sprite, panel) /* UI from here; panels, buttons and bars carry nine-slice borders */                      \
  X(Sprite, buttonGreen)                                                                                      \
  X(Sprite, buttonBlue)                                                                                       \
  X(Sprite, buttonOrange)                                                                                     \
  X(Sprite, buttonGrey)                                                                                       \
  X(Sprite, closeButton)                                                                                      \
  X(Sprite, circle)                                                                                           \
  X(Sprite, whitePixel)                                                                                       \
  X(Sprite, barTrack)                                                                                         \
  X(Sprite, barFill)                                                                                          \
  X(Sprite, particleDot)                                                                                      \
  X(Sprite, spark)                                                                                            \
  X(Sprite, woodChip)

#define GAME_ART_FIELD(type, name) type name;
  GAME_ART_SPRITES(GAME_ART_FIELD)
#undef GAME_ART_FIELD

  const Sprite& CoinOf(Language language) const { return coins[LanguageInfo::Of(language).column]; }

  // Every sprite of the list, in its order (for tools and checks).
  std::vector<Sprite> All() const;
  // The same, as the fields themselves, to fill them in.
  std::vector<Sprite*> Slots();
};
