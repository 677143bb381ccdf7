// Deciphering a packaged asset in place, on a 4 MiB buffer (a large picture),
// through each path this machine has, beside memcpy of the same buffer: the
// ratio to memcpy is the figure to watch, as both move with the machine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/cipher/AssetCipherPaths.h"

namespace {

constexpr size_t kBytes = 4 << 20;

std::vector<uint8_t> filled() {
    std::vector<uint8_t> buffer(kBytes);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint8_t>(i * 131);
    return buffer;
}

void BM_Memcpy4MiB(benchmark::State& state) {
    std::vector<uint8_t> from = filled(), to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
BENCHMARK(BM_Memcpy4MiB)->Unit(benchmark::kMicrosecond);

void decipherThrough(benchmark::State& state, asset_cipher::Path path) {
    std::vector<uint8_t> buffer = filled();
    for (auto _ : state) {
        asset_cipher::decipherWith(path, buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

// One benchmark per path the machine runs, named after it.
const bool registered = [] {
    for (asset_cipher::Path path : asset_cipher::availablePaths())
        benchmark::RegisterBenchmark((std::string("BM_Decipher4MiB/") + asset_cipher::pathName(path)).c_str(),
                                     decipherThrough, path)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
