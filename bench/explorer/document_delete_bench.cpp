// Deleting the 10,000 documents of a folder from a generated project of 100,000 documents (ten
// folders of 10,000 each, every document with a stored file), with the whole frame offscreen,
// each time from the project as it was generated; the set-up is not timed. The delete itself
// (the documents unlinked and the list filled again) is measured against the filling of the
// list with the same 10,000 documents; the whole command, with the store written, against one
// write of the store. The stored files are emptied at the close, which this does not time. The project is made in TMPDIR
// (TMPDIR=/dev/shm keeps the disk out of the figures).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/nuv_app.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "framework/prompts.h"
#include "nuvcore/nuvcore.h"
#include "offscreen_main.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_state.h"
#include "panes/folder_tree/folder_tree.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"
#include "project_generator.h"
#include "res/resource.h"
#include "scratch_folder.h"

namespace {

constexpr int kDocuments = 100000;
constexpr int kFolders = 10;
constexpr int kStoredFileBytes = 64;

// Answers every message box with OK.
class AnswerOk : public fw::Prompts {
public:
    int Message(const std::string&, const std::string&, UINT) override { return IDOK; }
    std::vector<std::string> OpenFiles(const fw::FileDialogRequest&) override { return {}; }
    std::string SaveFile(const fw::FileDialogRequest&) override { return {}; }
    std::string BrowseFolder(const fw::FolderBrowseRequest&) override { return {}; }
};

const nuvbench::GeneratedProject& Project() {
    static const nuvbench::GeneratedProject project = [] {
        nuvbench::ProjectShape shape;
        shape.documents = kDocuments;
        shape.baseFolders = kFolders;
        shape.subFolders = 0;
        shape.versionEvery = 0;
        shape.storedFileBytes = kStoredFileBytes;
        nuvbench::GeneratedProject made = nuvbench::GenerateProject(nuvbench::ScratchFolder("delete"), shape);
        platform::CopyFile(made.storePath, made.storePath + ".generated", false);
        return made;
    }();
    return project;
}

// The main frame for an administrator, made once.
CMainFrame* Frame() {
    static CMainFrame* frame = [] {
        userRole = 1;
        columnsBuilt = true;  // the project is opened by the benchmarks
        theApp.AddNuvDocTemplate();
        theApp.OnFileNew();
        pMainFrame->MoveWindow(QRect(0, 0, 1200, 800));
        return pMainFrame;
    }();
    return frame;
}

// The project as generated, read again, the panes showing its second folder with every row
// selected.
void OpenFolderWithEveryRowSelected() {
    const nuvbench::GeneratedProject& project = Project();
    platform::CopyFile(project.storePath + ".generated", project.storePath, false);
    nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false, true, nullptr);
    currentFolder = nuvGetBaseIndexListRootElement(1);
    pFolderTree->SendMessage(ID_UPDATE_CONTENT);
    pDocumentList->SendMessage(ID_UPDATE_CONTENT);
    CListCtrl& list = pDocumentList->ListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// The stored files of the listed documents written again as generated.
void RefillStoredFiles(const std::vector<std::string>& paths) {
    const std::string bytes(kStoredFileBytes, 'x');
    for (const std::string& path : paths) platform::WriteBinaryFile(path, bytes);
}

std::vector<std::string> ListedStoredFiles() {
    std::vector<std::string> paths;
    for (int i = 0; i < rowCount; ++i) paths.push_back(nuvGetDocumentPath(listDocuments[i]));
    return paths;
}

template <typename Work>
double Milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Pairs of runs, each from the project as generated: first the measure, then the measured
// work, whose time is the iteration's. The ratio of each pair (measured / measure) keeps its
// meaning while the machine's speed drifts; its median, lowest and highest are reported.
template <typename Measure, typename Measured>
void RunPairs(benchmark::State& state, Measure&& measure, Measured&& measured) {
    Frame();
    AnswerOk ok;
    fw::SetPrompts(&ok);
    std::vector<double> ratios, measures;
    for (auto _ : state) {
        OpenFolderWithEveryRowSelected();
        RefillStoredFiles(ListedStoredFiles());
        const double base = Milliseconds(measure);
        const int before = nuvGetNoDocuments();
        const double time = Milliseconds(measured);
        if (before - nuvGetNoDocuments() != kMaxListedDocuments) {
            state.SkipWithError("not 10,000 documents were deleted");
            break;
        }
        state.SetIterationTime(time / 1000);
        ratios.push_back(time / base);
        measures.push_back(base);
    }
    fw::SetPrompts(nullptr);
    state.counters["measure_ms"] = Median(measures);
    state.counters["ratio"] = Median(ratios);
    if (ratios.empty()) return;
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}

// The delete itself against the filling of the list with the same 10,000 documents: the
// documents unlinked, as the delete does, and the list filled again.
void BM_DeletePerFill(benchmark::State& state) {
    RunPairs(
        state, [] { pDocumentList->FillList(); },
        [] {
            const std::vector<document*> listed(listDocuments, listDocuments + rowCount);
            NUVKernel::RemoveDocuments(listed.data(), static_cast<int>(listed.size()));
            pDocumentList->FillList();
        });
}
BENCHMARK(BM_DeletePerFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// "Verwijder document(en)" on every row, with the question answered OK: the delete, the panes
// refreshed and the store written; against one write of the store, which every change makes.
void BM_DeleteCommandPerStoreWrite(benchmark::State& state) {
    RunPairs(
        state, [] { nuvWriteFile(0, nullptr, false); }, [] { pDocumentList->OnDeleteDocuments(); });
}
BENCHMARK(BM_DeleteCommandPerStoreWrite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
