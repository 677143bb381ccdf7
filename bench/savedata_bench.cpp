// saveData(): one parse, one serialisation and one atomic write, against the
// literal sequence of about 170 sets, each a full read, parse, serialise and write.
// Reads on profiles of growing size: the first read parses the file (what every read
// cost when the store kept nothing in memory), a later one does not.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "TestPaths.h"
#include "engine/io/FileUtils.h"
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

// A profile file of about `bytes`: the keys a player has, then members nobody reads (an edited
// or damaged file, or keys of a later version), so the file grows in members as well as in bytes.
struct ProfileOfSize {
    engine::Harness harness;
    std::string path = harness.writablePath() + "sized.profile";
    explicit ProfileOfSize(size_t bytes) {
        std::string text = R"({"cur_max_level":30,"item_100":4321)";
        char member[48];
        for (int i = 0; text.size() < bytes; ++i) {
            std::snprintf(member, sizeof member, R"(,"extra_%d":%d)", i, i);
            text += member;
        }
        text += "}";
        engine::FileUtils::getInstance()->writeStringToFile(text, path);
    }
};

void sizeArguments(benchmark::internal::Benchmark* b) {
    b->Arg(4 << 10)->Arg(1 << 20)->Arg(16 << 20)->Arg(100 << 20);
}

void BM_ProfileFirstRead(benchmark::State& state) {
    ProfileOfSize profile(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        DTCfgFile cfg(profile.path);
        benchmark::DoNotOptimize(cfg.getIntegerForKey("item_100"));
    }
}
BENCHMARK(BM_ProfileFirstRead)->Apply(sizeArguments)->Unit(benchmark::kMillisecond);

void BM_ProfileLaterRead(benchmark::State& state) {
    ProfileOfSize profile(static_cast<size_t>(state.range(0)));
    DTCfgFile cfg(profile.path);
    cfg.getIntegerForKey("item_100");
    for (auto _ : state)
        benchmark::DoNotOptimize(cfg.getIntegerForKey("item_100"));
}
BENCHMARK(BM_ProfileLaterRead)->Apply(sizeArguments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
