#pragma once

struct GameSceneParts;

// The knife shop popup: the chosen knife, three swipeable pages of knife buttons with their dots,
// the random unlock for Cash and the free knife for a video; fills Navigation's shopPopup.
void BuildShop(GameSceneParts& parts);
