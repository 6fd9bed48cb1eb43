#pragma once

struct GameSceneParts;

// Every cash-out screen: the withdrawal pages, the account form over them, the crazy-cash card;
// and the HUD buttons that open the pages.
void BuildCashOutPages(GameSceneParts& parts);
