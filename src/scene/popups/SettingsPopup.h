#pragma once

struct GameSceneParts;

// Sound and music switches, remembered across runs.
void BuildSettingsPopup(GameSceneParts& parts);
