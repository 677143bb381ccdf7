// Deciphering a packaged asset in place, on a 4 MiB buffer (a large picture).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/app/AssetCipher.h"

namespace {

void BM_Decipher4MiB(benchmark::State& state) {
    std::vector<uint8_t> buffer(4 << 20);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint8_t>(i * 131);
    for (auto _ : state) {
        asset_cipher::decipher(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_Decipher4MiB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
