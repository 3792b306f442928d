// Copying texts into the kernel's pool: the cost of every text a reader keeps.
#include <benchmark/benchmark.h>

#include <string>

#include "nuvcore/utils.h"

static void BM_CloneString(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(NUVKernel::Utils::CloneString(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CloneString)->Arg(8)->Arg(64)->Arg(1024);

BENCHMARK_MAIN();
