#pragma once

struct GameSceneParts;

// The card game after a level with the cash features on: four prize cards, shuffled, each pick a video.
void BuildLevelPrizePopup(GameSceneParts& parts);
