// Looking up the current document of a file name and extension in a generated project of
// 100,000 documents: nuvGetDocumentExisting through the kernel's index, beside the walk of the
// whole document list it replaces. Adding a file that the project holds under a new name asks
// up to 254 such questions.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"
#include "project_generator.h"
#include "scratch_folder.h"

namespace {

void OpenProjectOnce() {
    static bool opened = [] {
        const nuvbench::GeneratedProject project =
            nuvbench::GenerateProject(nuvbench::ScratchFolder("lookup"));
        nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false, true, nullptr);
        return true;
    }();
    benchmark::DoNotOptimize(opened);
}

document* ExistingByWalk(const char* name, const char* extension) {
    for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) {
        if (!nuvGetDocumentNewer(d) && std::strcmp(nuvGetDocumentFileName(d), name) == 0 &&
            std::strcmp(nuvGetDocumentFileExtension(d), extension) == 0) {
            return d;
        }
    }
    return nullptr;
}

// Arg 0: a name the project holds (near the tail of the list); 1: a name it does not hold.
const char* Name(benchmark::State& state) { return state.range(0) ? "nergens" : "document 2"; }

void BM_ExistingThroughTheIndex(benchmark::State& state) {
    OpenProjectOnce();
    const char* name = Name(state);
    for (auto _ : state) benchmark::DoNotOptimize(nuvGetDocumentExisting(name, "pdf"));
}
BENCHMARK(BM_ExistingThroughTheIndex)->Arg(0)->Arg(1);

void BM_ExistingByWalk(benchmark::State& state) {
    OpenProjectOnce();
    const char* name = Name(state);
    for (auto _ : state) benchmark::DoNotOptimize(ExistingByWalk(name, "pdf"));
}
BENCHMARK(BM_ExistingByWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
