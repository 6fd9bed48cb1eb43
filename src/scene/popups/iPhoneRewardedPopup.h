#pragma once

struct GameSceneParts;

// Ten phone-prize fragments after the level's card game; collecting them moves the game on.
void BuildiPhoneRewardedPopup(GameSceneParts& parts);
