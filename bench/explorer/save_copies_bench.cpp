// Saving copies and exporting on generated projects of 10,000 and 100,000 documents, each
// with a small stored file: a root folder saved with everything below it, a selection of 99
// documents, and the project export with and without a file-name filter. The work grows with
// the documents saved and the folders walked, once each: 100,000 documents take about ten
// times as long as 10,000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "offscreen_main.h"
#include "operations/project/project_state.h"
#include "operations/saving/project_export.h"
#include "operations/saving/save_copies.h"
#include "platform/file_system.h"
#include "project_generator.h"
#include "scratch_folder.h"

namespace {

std::string ScratchFolder() {
    return nuvbench::ScratchFolder("save");
}

// Opens a generated project of that many documents with stored files of 200 bytes, once
// per size; the last one opened stays current.
void OpenProject(int documents) {
    static std::map<int, nuvbench::GeneratedProject> projects;
    static int open = 0;
    if (open == documents) return;
    auto found = projects.find(documents);
    if (found == projects.end()) {
        nuvbench::ProjectShape shape;
        shape.documents = documents;
        shape.baseFolders = documents / 10;
        shape.subFolders = documents / 50;
        shape.storedFileBytes = 200;
        const std::string folder = ScratchFolder() + std::to_string(documents) + "/";
        found = projects.emplace(documents, nuvbench::GenerateProject(folder, shape)).first;
    }
    nuvSetFile(found->second.systematicsPath.c_str(), found->second.storePath.c_str(), false, true,
               nullptr);
    nuvSetDocumentFileNameFilter(nullptr);
    saveInfoPath = found->second.folder + "saveinfo.xml";
    open = documents;
}

struct QuietBar : SaveJobBar {
    void SetPosition(int) override {}
    void Pump() override {}
};

// A fresh target below the scratch folder, and the project's logs gone, untimed.
std::string FreshTarget(benchmark::State& state) {
    state.PauseTiming();
    const std::string target = ScratchFolder() + "target";
    std::filesystem::remove_all(target);
    std::filesystem::remove(saveInfoPath);
    std::filesystem::remove(saveInfoPath.substr(0, saveInfoPath.size() - 3) + "bin");
    state.ResumeTiming();
    return target;
}

void Report(benchmark::State& state, int saved) {
    state.counters["documents"] = static_cast<double>(state.range(0));
    state.counters["saved"] = saved;
}

// A copy that is not made: the job's own work alone (folders, names, logs), without the disk's
// time for the copies and their syncs.
bool NoCopy(const std::string&, const std::string&, document*, IDualProgressCallBack&) {
    return true;
}

// The second root of the base index with every folder below it: a ninth of the documents.
// range(1): 0 the copies made, 1 the job's own work alone.
void BM_SaveRootFolder(benchmark::State& state) {
    OpenProject(static_cast<int>(state.range(0)));
    void* root = nuvGetBaseIndexListRootElement(1);
    int saved = 0;
    for (auto _ : state) {
        const std::string target = FreshTarget(state);
        QuietBar bar;
        SaveJob job(bar, state.range(1) ? StoredFileCopy(NoCopy) : StoredFileCopy(CopyForSaveJob));
        job.SaveFolder(root, target);
        if (!job.NotSaved().empty()) state.SkipWithError("a copy failed");
        saved = static_cast<int>(std::distance(std::filesystem::recursive_directory_iterator(target),
                                               std::filesystem::recursive_directory_iterator()));
    }
    Report(state, saved);
}

void BM_Save99Documents(benchmark::State& state) {
    OpenProject(static_cast<int>(state.range(0)));
    std::vector<document*> all;
    NUVKernel::GetFilteredDocuments(all);
    std::vector<document*> docs;
    for (std::size_t i = 0; i < all.size() && docs.size() < 99; i += all.size() / 99) docs.push_back(all[i]);
    for (auto _ : state) {
        const std::string target = FreshTarget(state);
        state.PauseTiming();
        std::filesystem::create_directories(target);
        state.ResumeTiming();
        QuietBar bar;
        SaveJob job(bar);
        job.SaveSelection(docs, target + "/keuze");
        if (!job.NotSaved().empty()) state.SkipWithError("a copy failed");
    }
    Report(state, static_cast<int>(docs.size()));
}

// range(1): 0 no filter, 1 a file-name filter that a tenth of the documents pass.
void BM_ExportProject(benchmark::State& state) {
    OpenProject(static_cast<int>(state.range(0)));
    if (state.range(1)) nuvSetDocumentFileNameFilter("*5");
    for (auto _ : state) {
        const std::string target = FreshTarget(state);
        const ExportOutcome outcome = ExportProjectTo(target);
        if (!outcome.failed.empty() || !outcome.missing.empty()) state.SkipWithError("the export failed");
    }
    Report(state, nuvGetNoDocuments());
    nuvSetDocumentFileNameFilter(nullptr);
}

BENCHMARK(BM_SaveRootFolder)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_Save99Documents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportProject)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
