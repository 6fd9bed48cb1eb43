#pragma once

struct GameSceneParts;

// The celebration of a cleared stage and of a beaten boss, over the target on the HUD, under the popups.
void BuildStageCelebration(GameSceneParts& parts);
