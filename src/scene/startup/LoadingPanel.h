#pragma once

struct GameSceneParts;

// The panel shown while start-up reports in, over everything: the turning target, the name, the status
// line, the bar of four and the retry button, with the loading screen that drives them.
void BuildLoadingPanel(GameSceneParts& parts);
