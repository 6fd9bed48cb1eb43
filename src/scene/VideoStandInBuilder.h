#pragma once

struct GameSceneParts;

// The substitute SDK's rewarded video: a full-screen stand-in over the whole game, popups included.
void BuildVideoStandIn(GameSceneParts& parts);
