#pragma once

struct GameSceneParts;

// The collect effect's template (a burst of icons flying to a balance) and where fragments fly to.
void BuildCollectEffect(GameSceneParts& parts);
