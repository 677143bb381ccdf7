// saveData(): one parse, one serialisation and one atomic write, against the
// literal sequence of about 170 sets, each a full read, parse, serialise and write.
#include <benchmark/benchmark.h>

#include "TestPaths.h"
#include "engine/testing/Harness.h"
#include "game/data/DTCfgFile.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"

namespace {

// A player some way into the game, on a profile that already holds every key.
struct SavedPlayer {
    engine::Harness harness{options()};
    TTDataManager* data;
    static engine::Harness::Options options() {
        engine::Harness::Options o;
        o.assetRoot = testing_support::sourcePath("assets");
        return o;
    }
    SavedPlayer() {
        TTDataManager::destroyInstance();
        DTCfgFile::destroyDefault();
        data = TTDataManager::getInstance();
        for (int level = 1; level <= 30; ++level)
            data->setLevelStar(level, 1 + level % 3);
        data->setCurMaxLevel(30);
        data->items[TTItem::GOLD] = 4321;
        data->lastLoginDate = "2024-01-05 10:00:00";
        data->saveData();
    }
    ~SavedPlayer() {
        TTDataManager::destroyInstance();
        DTCfgFile::destroyDefault();
    }
};

void BM_SaveDataSingleWrite(benchmark::State& state) {
    SavedPlayer player;
    for (auto _ : state)
        player.data->saveData();
}
BENCHMARK(BM_SaveDataSingleWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveDataSetBySet(benchmark::State& state) {
    SavedPlayer player;
    DTCfgFile& cfg = *DTCfgFile::defaultConfigure();
    for (auto _ : state)
        player_keys::writePlayerData(*player.data, cfg);
}
BENCHMARK(BM_SaveDataSetBySet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
