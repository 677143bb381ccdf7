#pragma once
class RewardHud;
class TTDataManager;

// After a zero-length delay on the world map, flies every pending reward from
// the screen centre into its HUD node, one sprite per item kind; the first
// run takes everything pending, runs queued in the same frame find nothing.
void queueRewardFlyIn(TTDataManager& data, RewardHud& hud);
