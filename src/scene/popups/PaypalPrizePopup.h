#pragma once

struct GameSceneParts;

// The prize after a won stage with the cash features on, and after a claim of the notes' amount.
void BuildPaypalPrizePopup(GameSceneParts& parts);
