// The project merge of a generated project into a copy of itself, 10,000 and 100,000
// documents with 8,000 base-index and 2,000 sub-index folders, every document with a stored
// file of its own: the input read, the trees compared, every document and file copied (each
// copy's name taken, so it gets underscores), then the refresh of the frame and the folder
// tree that follows, offscreen. Each iteration starts from the open project as read. The
// counters give the refresh's share, the peak of the resident memory and what the process
// held before the merge (the open project read, and the input once when it was made); run one
// size per process for its own peak.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "frame/private_messages.h"
#include "nuvcore/nuvcore.h"
#include "operations/merging/project_merge.h"
#include "operations/progress/progress_callback.h"
#include "operations/project/project_state.h"
#include "panes/folder_tree/folder_tree.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_generator.h"
#include "res/resource.h"
#include "scratch_folder.h"
#include "tree_pane_main.h"

namespace {

struct Projects {
    nuvbench::GeneratedProject own;
    nuvbench::GeneratedProject input;
};

std::string Scratch() {
    return nuvbench::ScratchFolder("merge");
}

// Writes a small stored file for every document of the current session.
void WriteStoredFiles() {
    for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) {
        const std::string path = nuvGetDocumentPath(d);
        platform::CreateDirectories(platform::FolderOf(path));
        platform::WriteBinaryFile(path, std::string("inhoud van ") + d->number);
    }
}

// The open project and its copy, the merge input, once per size.
const Projects& ProjectsOf(int documents) {
    static std::map<int, Projects> made;
    auto found = made.find(documents);
    if (found != made.end()) return found->second;
    nuvbench::ProjectShape shape;
    shape.documents = documents;
    const std::string base = Scratch() + std::to_string(documents);
    Projects projects{nuvbench::GenerateProject(base + "-eigen/", shape),
                      nuvbench::GenerateProject(base + "-invoer/", shape)};
    nuvSetFile(projects.input.systematicsPath.c_str(), projects.input.storePath.c_str(), false, true, nullptr);
    WriteStoredFiles();
    return made.emplace(documents, projects).first->second;
}

// The open project as read, with no copies from an earlier iteration in its record.
void ReadOwnProject(const Projects& projects) {
    std::filesystem::remove(projects.own.folder + "doc/conversions.bin");
    std::filesystem::remove(projects.own.folder + "doc/conversions.xml");
    ownSession = nuvSetFile(projects.own.systematicsPath.c_str(), projects.own.storePath.c_str(), false,
                            true, nullptr);
}

double ResidentPeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentNowMb() {
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        if (std::fscanf(f, "%ld %ld", &size, &pages) != 2) pages = 0;
        std::fclose(f);
    }
    return static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QWidget* host = nullptr;
CLeftView* tree = nullptr;

void Merge(const Projects& projects, benchmark::State& state) {
    std::string folder = projects.input.folder;
    folder.pop_back();  // as the folder browser gives it
    ProjectMerge merge(folder);
    DummyDualCallback progress;
    if (!merge.Open() || !merge.Fits()) {
        state.SkipWithError("the copy does not fit");
        return;
    }
    merge.CopyDocuments(progress);
}

// The merge, then the refresh of the frame's count and the folder tree, whose share is given
// as a counter.
void BM_MergeWithRefresh(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    const Projects& projects = ProjectsOf(documents);
    double before = 0;
    double refreshMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ReadOwnProject(projects);
        before = ResidentNowMb();
        state.ResumeTiming();
        Merge(projects, state);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nuvGetNoDocuments());  // the frame's count
        tree->SendMessage(ID_UPDATE_CONTENT);
        QApplication::processEvents();
        refreshMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (nuvGetNoDocuments() != 2 * documents) state.SkipWithError("not every document was copied");
    }
    state.counters["documents"] = documents;
    state.counters["refresh_ms"] = refreshMs;
    state.counters["rss_before_mb"] = before;
    state.counters["rss_peak_mb"] = ResidentPeakMb();
}

BENCHMARK(BM_MergeWithRefresh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithTreePane(argc, argv, host, tree);
}
