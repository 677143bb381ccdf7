#pragma once
// How much of the packaged assets the platform has on hand, 0..1. A browser page gets what
// its first screens need first and streams the rest in behind them; everywhere else
// everything is there from the start.
#include <functional>

namespace engine {

// Installed by the platform; null means everything is there.
void setAssetArrivalProbe(std::function<float()> probe);
// The share arrived, clamped to 0..1 (1 without a probe).
float assetArrival();

}  // namespace engine
