#pragma once

struct GameSceneParts;

// The phone prize's progress: fragments and credited videos, each with what is still missing.
void BuildiPhonePopup(GameSceneParts& parts);
