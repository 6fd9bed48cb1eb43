#pragma once

struct GameSceneParts;

// Asks for a rating once the PayPal balance first passes 500; rating pays 100 and opens the store page.
void BuildRatePopup(GameSceneParts& parts);
