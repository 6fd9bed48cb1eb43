#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Slider.h"

class GameArt;
class SceneObject;
class Text;
struct PopupFrame;

// Pieces the cash-out screens share.
namespace cashout {
inline constexpr Color CARD = Color::RGB8(58, 44, 128);
inline constexpr Color CARD_DARK = Color::RGB8(36, 26, 86);
inline constexpr Color INK = Color::RGB8(60, 40, 120);  // text on the pale panel
inline constexpr Color TRACK = Color::RGB8(255, 255, 255, 60);

// A bar that only shows a value: a sliced track and fill, no handle, no dragging.
Slider* MakeBar(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const GameArt& art,
                Color fill, Slider::Direction direction = Slider::Direction::LeftToRight);
// The frame's dim backdrop as a plain colour, the same to the eye: the software renderer fills it
// instead of blending a stretched picture over the whole screen (about 5 ms a frame at 540x960).
void PlainBackdrop(const PopupFrame& frame);
// The frame's title kept clear of its close control, shrinking to fit a long translation.
void FitTitle(const PopupFrame& frame, float panelWidth);
// A one-line text that shrinks (down to minSize) rather than run out of its rectangle.
void ShrinkToFit(Text& text, float minSize);
}  // namespace cashout
