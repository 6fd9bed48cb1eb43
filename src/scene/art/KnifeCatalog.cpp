/*
 * Holds the look of each knife as one row of a constant table, which callers read through All(). A
 * row names the blade's shape, metal, width and length, then the guard with its metal, the grip
 * with its colour, and the pommel. Nothing is drawn here: the painters turn a row into pixels. The
 * row's position is its index, so reordering rows changes which knife an index means.
 */
#include "scene/art/KnifeCatalog.h"

namespace {
// Handle colours, shared between rows: changing BROWN, for instance, alters three knives. They
// must stay above STYLES, because objects in one source file are initialised in the order they are
// defined and the table copies these values.
const Color BROWN = Color::RGB8(146, 90, 48);
const Color DARK_WOOD = Color::RGB8(92, 54, 30);
const Color BLACK = Color::RGB8(44, 44, 52);
const Color RED = Color::RGB8(196, 42, 52);
const Color NAVY = Color::RGB8(38, 58, 130);
const Color BLUE = Color::RGB8(46, 110, 210);
const Color GREEN = Color::RGB8(44, 140, 82);
const Color DARK_GREEN = Color::RGB8(30, 86, 56);
const Color TEAL = Color::RGB8(28, 150, 160);
const Color ORANGE = Color::RGB8(236, 126, 30);
const Color IVORY = Color::RGB8(238, 228, 204);
const Color WHITE = Color::RGB8(236, 238, 244);
const Color PURPLE = Color::RGB8(116, 52, 160);

// Stone colours for the gem pommels. RUBY is also the default argument of K, so it has to be
// declared before that function.
const Color RUBY = Color::RGB8(230, 30, 60);
const Color SAPPHIRE = Color::RGB8(40, 110, 255);
const Color EMERALD = Color::RGB8(30, 200, 110);
const Color AMETHYST = Color::RGB8(170, 70, 240);
const Color DIAMOND = Color::RGB8(210, 240, 255);
const Color PINK = Color::RGB8(255, 110, 170);

// Keeps the rows short by making the stone colour optional. The values fill KnifeStyle by
// position, so the order in the return statement must follow the order of that struct's fields;
// two neighbouring numbers swapped by mistake, such as width and length, would still compile.
KnifeStyle K(BladeShape b, Metal m, float width, float length, Guard g, Metal gm, Grip grip, Color handle, Pommel p,
             Color gem = RUBY) {
  return {b, m, width, length, g, gm, grip, handle, p, gem};
}

using B = BladeShape;
using M = Metal;
using G = Guard;
using H = Grip;
using P = Pommel;

// Rows with a Gem pommel name their stone and the others leave it at the default. Blade lengths
// stay between 140 and 160: KnifePainter keeps the tip and the grip's bottom fixed, so each pixel
// added to the blade is taken from the hilt. Widths run from 22 to 42, within the 60 px strip that
// the painter covers with its sheen. When adding a knife, raise COUNT too, since more rows than
// COUNT do not compile.
const std::array<KnifeStyle, KnifeCatalog::COUNT> STYLES = {{
    K(B::Classic, M::Steel, 24, 150, G::Bar, M::Steel, H::Wood, BROWN, P::Cap),
    K(B::Spear, M::Steel, 22, 150, G::None, M::Steel, H::Plain, BLACK, P::Ball),
    K(B::Dagger, M::Steel, 22, 158, G::Bar, M::Gold, H::Wrapped, RED, P::Ball),
    K(B::Curved, M::Steel, 24, 150, G::Disc, M::Black, H::Segmented, BLACK, P::Cap),
    K(B::Serrated, M::Black, 26, 150, G::Bar, M::Black, H::Riveted, BLACK, P::Cap),
    K(B::Tanto, M::Steel, 24, 150, G::Disc, M::Gold, H::Wrapped, NAVY, P::Cap),
    K(B::Cleaver, M::Steel, 40, 140, G::None, M::Steel, H::Riveted, BROWN, P::Cap),
    K(B::Classic, M::Copper, 24, 150, G::Bar, M::Copper, H::Wood, DARK_WOOD, P::Ball),
    K(B::Leaf, M::Gold, 30, 150, G::Curved, M::Gold, H::Wrapped, PURPLE, P::Gem, RUBY),
    K(B::Wavy, M::Steel, 22, 156, G::Spiked, M::Gold, H::Segmented, RED, P::Gem, SAPPHIRE),
    K(B::Clip, M::Steel, 26, 150, G::Bar, M::Steel, H::Riveted, GREEN, P::Cap),
    K(B::Sheepsfoot, M::Blue, 24, 150, G::None, M::Blue, H::Plain, BLUE, P::Ball),
    K(B::Dagger, M::Black, 22, 160, G::Spiked, M::Black, H::Wrapped, BLACK, P::Ring),
    K(B::Spear, M::Copper, 24, 150, G::Disc, M::Copper, H::Segmented, TEAL, P::Cap),
    K(B::Curved, M::Gold, 26, 150, G::Curved, M::Gold, H::Wrapped, RED, P::Gem, EMERALD),
    K(B::Serrated, M::Steel, 26, 150, G::Bar, M::Black, H::Plain, ORANGE, P::Cap),
    K(B::Tanto, M::Black, 24, 150, G::Disc, M::Crimson, H::Wrapped, RED, P::Cap),
    K(B::Classic, M::Blue, 24, 150, G::Spiked, M::Blue, H::Segmented, WHITE, P::Gem, SAPPHIRE),
    K(B::Cleaver, M::Black, 40, 140, G::None, M::Black, H::Riveted, RED, P::Ring),
    K(B::Leaf, M::Emerald, 30, 150, G::Curved, M::Gold, H::Wood, DARK_WOOD, P::Gem, EMERALD),
    K(B::Wavy, M::Gold, 22, 156, G::Curved, M::Gold, H::Wrapped, BLACK, P::Gem, RUBY),
    K(B::Clip, M::Damascus, 26, 150, G::Bar, M::Copper, H::Wood, BROWN, P::Cap),
    K(B::Dagger, M::Rose, 22, 158, G::Curved, M::Rose, H::Segmented, IVORY, P::Gem, PINK),
    K(B::Spear, M::Crimson, 24, 152, G::Spiked, M::Black, H::Wrapped, BLACK, P::Ball),
    K(B::Sheepsfoot, M::Damascus, 24, 150, G::Bar, M::Black, H::Riveted, DARK_WOOD, P::Cap),
    K(B::Curved, M::Purple, 26, 150, G::Disc, M::Gold, H::Wrapped, PURPLE, P::Gem, AMETHYST),
    K(B::Serrated, M::Copper, 26, 150, G::Spiked, M::Copper, H::Riveted, DARK_GREEN, P::Cap),
    K(B::Tanto, M::Blue, 24, 150, G::Disc, M::Blue, H::Wrapped, WHITE, P::Ring),
    K(B::Classic, M::Emerald, 24, 150, G::Bar, M::Gold, H::Segmented, GREEN, P::Gem, EMERALD),
    K(B::Cleaver, M::Damascus, 42, 140, G::None, M::Copper, H::Wood, DARK_WOOD, P::Ring),
    K(B::Leaf, M::Crimson, 30, 150, G::Curved, M::Black, H::Wrapped, RED, P::Gem, RUBY),
    K(B::Wavy, M::Purple, 22, 156, G::Spiked, M::Purple, H::Segmented, BLACK, P::Gem, AMETHYST),
    K(B::Dagger, M::Gold, 24, 160, G::Spiked, M::Gold, H::Wrapped, WHITE, P::Gem, DIAMOND),
    K(B::Curved, M::Ice, 26, 150, G::Curved, M::Ice, H::Plain, BLUE, P::Gem, DIAMOND),
    K(B::Spear, M::Rainbow, 24, 152, G::Disc, M::Black, H::Wrapped, BLACK, P::Gem, AMETHYST),
    K(B::Clip, M::Black, 26, 150, G::Spiked, M::Gold, H::Riveted, RED, P::Gem, RUBY),
    K(B::Serrated, M::Rainbow, 26, 150, G::Bar, M::Rainbow, H::Segmented, PURPLE, P::Ring),
    K(B::Tanto, M::Gold, 24, 150, G::Disc, M::Black, H::Wrapped, BLACK, P::Gem, RUBY),
    K(B::Leaf, M::Ice, 30, 150, G::Curved, M::Ice, H::Segmented, WHITE, P::Gem, DIAMOND),
    K(B::Classic, M::Rainbow, 26, 154, G::Spiked, M::Gold, H::Wrapped, PURPLE, P::Gem, SAPPHIRE),
}};
}  // namespace

// Returns a reference to the one table, without a copy, and it stays valid while the program runs.
// Valid indexes are 0 to COUNT - 1. Avoid calling it from the initialiser of a global in another
// source file, as the order of initialisation between files is not fixed.
const std::array<KnifeStyle, KnifeCatalog::COUNT>& KnifeCatalog::All() { return STYLES; }
