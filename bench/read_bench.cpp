// Opening a project: nuvSetFile reads the systematics and the store of a generated project
// (100,000 documents, 10,000 folders, two element instances per document) into a new session.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_generator.h"
#include "scratch_folder.h"

namespace {

std::string ScratchFolder() {
    return nuvbench::ScratchFolder("read");
}

// One generated project per size, made on first use.
const nuvbench::GeneratedProject& Project(int documents) {
    static std::map<int, nuvbench::GeneratedProject> projects;
    auto found = projects.find(documents);
    if (found != projects.end()) return found->second;
    nuvbench::ProjectShape shape;
    shape.documents = documents;
    shape.baseFolders = documents / 100 * 8;
    shape.subFolders = documents / 100 * 2;
    std::string folder = ScratchFolder() + std::to_string(documents) + "/";
    return projects.emplace(documents, nuvbench::GenerateProject(folder, shape)).first->second;
}

session* Open(const nuvbench::GeneratedProject& project) {
    return nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false, true,
                      nullptr);
}

void BM_SetFile(benchmark::State& state) {
    const nuvbench::GeneratedProject& project = Project(static_cast<int>(state.range(0)));
    int documents = 0;
    for (auto _ : state) {
        session* s = Open(project);
        benchmark::DoNotOptimize(s);
        documents = nuvGetNoDocuments();
    }
    if (documents != state.range(0)) state.SkipWithError("not every document was read");
    state.counters["documents"] = documents;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * project.storeBytes);
}
// Every read keeps its texts for the life of the process, so the iterations are few.
BENCHMARK(BM_SetFile)->Arg(10000)->Arg(30000)->Arg(100000)->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The generator writes what the store writer writes: a small project read and written back
// must come out byte for byte the same.
bool GeneratorMatchesTheStoreWriter() {
    nuvbench::ProjectShape shape;
    shape.documents = 200;
    shape.baseFolders = 16;
    shape.subFolders = 4;
    auto project = nuvbench::GenerateProject(ScratchFolder() + "check/", shape);
    Open(project);
    std::string rewritten = project.folder + "sys/rewritten.xml";
    if (nuvWriteFile(0, rewritten.c_str(), false) != 0) return false;
    std::string original, again;
    platform::ReadBinaryFile(project.storePath, original);
    platform::ReadBinaryFile(rewritten, again);
    return original == again;
}

}  // namespace

int main(int argc, char** argv) {
    // The marker NEW in the working directory selects the eight-digit numbering of the
    // generated ids.
    if (ScratchFolder().empty() || !platform::SetCurrentDirectory(ScratchFolder()) ||
        !platform::WriteBinaryFile(ScratchFolder() + "NEW", "")) {
        std::fprintf(stderr, "cannot prepare the scratch folder\n");
        return 1;
    }
    if (!GeneratorMatchesTheStoreWriter()) {
        std::fprintf(stderr, "the generated store differs from what the store writer writes\n");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
