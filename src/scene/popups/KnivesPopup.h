#pragma once

struct GameSceneParts;

// Three extra chances for a video; opened from the chances on the HUD.
void BuildKnivesPopup(GameSceneParts& parts);
