#pragma once

struct GameSceneParts;

// The panel shown while the sheets load, over everything: the target, the name and the status line.
void BuildLoadingPanel(GameSceneParts& parts);
