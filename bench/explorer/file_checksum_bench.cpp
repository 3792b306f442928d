// The checksum of added files: FileCrc32 over a file in the page cache, beside zlib's crc32
// over the same bytes in memory (the goal: within twice that) and the rule's own loop of one
// character and one progress call at a time, with a running DualProgressCallback.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>

#include "offscreen_main.h"
#include "operations/adding/file_checksum.h"
#include "operations/progress/progress.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"
#include "scratch_folder.h"

namespace {

constexpr std::size_t kSize = 64 << 20;

const std::string& Bytes() {
    static const std::string bytes = [] {
        std::string b(kSize, '\0');
        std::uint32_t x = 12345;
        for (char& c : b) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
        return b;
    }();
    return bytes;
}

const std::string& File() {
    static const std::string path = [] {
        const std::string p = nuvbench::ScratchFolder("crc") + "bestand";
        platform::WriteBinaryFile(p, Bytes());
        return p;
    }();
    return path;
}

DualProgressCallback& Running() {
    static DualProgressCallback progress{std::make_unique<ProgressWindowState>()};
    return progress;
}

void Report(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * kSize); }

void BM_ZlibCrc32InMemory(benchmark::State& state) {
    const std::string& bytes = Bytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            crc32_z(crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    }
    Report(state);
}
BENCHMARK(BM_ZlibCrc32InMemory)->Unit(benchmark::kMillisecond);

void BM_FileCrc32(benchmark::State& state) {
    const std::string& path = File();
    for (auto _ : state) benchmark::DoNotOptimize(FileCrc32(path, Running()));
    Report(state);
}
BENCHMARK(BM_FileCrc32)->Unit(benchmark::kMillisecond);

// The rule as written: one character from the buffered stream and one Progress per byte.
void BM_OneCharacterAtATime(benchmark::State& state) {
    std::uint32_t table[256];
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t e = i;
        for (int k = 0; k < 8; ++k) e = (e & 1) ? (e >> 1) ^ 0xEDB88320u : e >> 1;
        table[i] = e;
    }
    const std::string& path = File();
    for (auto _ : state) {
        std::FILE* file = platform::OpenFile(path, "rb");
        Running().SetSize(kSize);
        std::uint32_t crc = 0xFFFFFFFF;
        std::uint64_t n = 0;
        while (!std::feof(file)) {
            const int c = std::getc(file);
            Running().Progress(++n);
            crc = (crc >> 8) ^ table[(crc ^ static_cast<std::uint32_t>(c)) & 0xFF];
        }
        std::fclose(file);
        benchmark::DoNotOptimize(crc);
    }
    Report(state);
}
BENCHMARK(BM_OneCharacterAtATime)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
