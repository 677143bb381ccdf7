/*
 * Keeps one replaceable probe in a function-local static and, when one is installed, asks it
 * afresh on each query.
 */
#include "engine/io/AssetArrival.h"

#include <algorithm>

namespace engine {

namespace {
std::function<float()>& probe() {
    static std::function<float()> p;
    return p;
}
}  // namespace

void setAssetArrivalProbe(std::function<float()> p) {
    probe() = std::move(p);
}

float assetArrival() {
    return probe() ? std::clamp(probe()(), 0.0f, 1.0f) : 1.0f;
}

}  // namespace engine
