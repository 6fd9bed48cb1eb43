#pragma once

struct GameSceneParts;

// Every cash-out screen: the withdrawal pages, the account form over them, the crazy-cash card.
void BuildCashOutPages(GameSceneParts& parts);
