#pragma once

struct GameSceneParts;

// The Cash prize after a level with the cash features off, and after a claim of the Cash notes' amount.
void BuildCashPrizePopup(GameSceneParts& parts);
