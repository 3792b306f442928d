// Writing the store of a large project: nuvWriteFile over the project of the reading benchmark
// (100,000 documents, 10,000 folders, two element instances per document), read once with
// nuvSetFile. The write is one linear pass over documents, folders and links.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"
#include "project_generator.h"
#include "scratch_folder.h"

namespace {

std::string ScratchFolder() {
    return nuvbench::ScratchFolder("write");
}

// One project per size, generated and read on first use; its session is made current.
session* Project(int documents) {
    static std::map<int, session*> sessions;
    auto found = sessions.find(documents);
    if (found == sessions.end()) {
        nuvbench::ProjectShape shape;
        shape.documents = documents;
        shape.baseFolders = documents / 100 * 8;
        shape.subFolders = documents / 100 * 2;
        nuvbench::GeneratedProject project =
            nuvbench::GenerateProject(ScratchFolder() + std::to_string(documents) + "/", shape);
        session* s = nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false,
                                false, nullptr);
        found = sessions.emplace(documents, s).first;
    }
    NUVKernel::GlobalSession::Instance()->SetSession(found->second, false);
    return found->second;
}

// The store as read back, written to a path of its own; with onlyFiltered every document
// still passes (no filter is set), so the cost of the filter test shows.
void BM_WriteFile(benchmark::State& state) {
    session* s = Project(static_cast<int>(state.range(0)));
    const bool onlyFiltered = state.range(1) != 0;
    const std::string path = ScratchFolder() + "written.xml";
    for (auto _ : state) {
        if (nuvWriteFile(0, path.c_str(), onlyFiltered) != 0) state.SkipWithError("write failed");
    }
    std::string written;
    std::string read;
    platform::ReadBinaryFile(path, written);
    platform::ReadBinaryFile(s->storePath, read);
    if (written != read) state.SkipWithError("the written store differs from the one read");
    state.counters["documents"] = static_cast<double>(nuvGetNoDocuments());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(written.size()));
}
BENCHMARK(BM_WriteFile)
    ->Args({10000, 0})
    ->Args({30000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The generated projects are large: they go when the run ends.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
