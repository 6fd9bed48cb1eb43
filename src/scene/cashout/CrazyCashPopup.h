#pragma once

struct GameSceneParts;

// The daily crazy-cash card: the PayPal balance's way to 1500 and the day's countdown.
void BuildCrazyCashPopup(GameSceneParts& parts);
