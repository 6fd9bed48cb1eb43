#pragma once
#include <cstddef>

// Where the popup controller finds what it fills in when it opens a popup: the root's child `holder`,
// then that holder's child `item`. The prize popups and the continue popup are built to match.
struct PopupSlot {
  size_t holder;
  size_t item;
};

namespace PopupSlots {
// The video offer: a prize popup's video button (drawn over the plain claim), the continue popup's
// "no chances left" note.
inline constexpr PopupSlot VIDEO{3, 0};
// The amount: a prize popup's "+N", the continue popup's chances left.
inline constexpr PopupSlot AMOUNT{5, 0};
}  // namespace PopupSlots
