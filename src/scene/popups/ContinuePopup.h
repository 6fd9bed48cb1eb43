#pragma once

struct GameSceneParts;

// The popup after a failed throw: one more chance, or the level from its first stage.
void BuildContinuePopup(GameSceneParts& parts);
