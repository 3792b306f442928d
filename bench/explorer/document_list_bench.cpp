// Filling the document list with a folder of 10,000 documents of a generated project of
// 100,000 documents (ten folders of 10,000 each), offscreen. For comparison, fetching the same
// folder position by position through nuvGetDocumentInSubIndex, which walks the session's
// documents from the head on every call.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "panes/document_list/document_list.h"
#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"
#include "project_generator.h"
#include "scratch_folder.h"
#include "frame/view_state.h"
#include "offscreen_main.h"

namespace {

constexpr int kDocuments = 100000;
constexpr int kFolders = 10;

void OpenProjectOnce() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    nuvbench::ProjectShape shape;
    shape.documents = kDocuments;
    shape.baseFolders = kFolders;
    shape.subFolders = 0;
    shape.versionEvery = 0;
    const nuvbench::GeneratedProject project = nuvbench::GenerateProject(nuvbench::ScratchFolder("list"), shape);
    nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false, true, nullptr);
}

// A document list as the open leaves it, with the optional columns shown.
CRightView* List() {
    // Kept to the end of the process, as the explorer keeps its panes.
    static CRightView* list = [] {
        auto* parent = new QWidget;
        parent->resize(1200, 600);
        auto* view = new CRightView;
        view->Create(parent, 0, QSize(1200, 600), nullptr);
        view->shellList.Reset();
        view->lockIconIndex = view->shellList.AddIcon(QIcon(), QIcon(), std::string(), ".@nuv_locked@");
        view->ListCtrl().SetImageList(&view->shellList.SmallImages());
        viewVersion = viewFileName = viewFileSize = viewDateCreation = true;
        listWidth = 1200;
        view->BuildColumns();
        return view;
    }();
    return list;
}

void BM_FillList(benchmark::State& state) {
    OpenProjectOnce();
    CRightView* list = List();
    currentFolder = nuvGetBaseIndexListRootElement(1);
    for (auto _ : state) {
        list->FillList();
        benchmark::DoNotOptimize(rowCount);
    }
    if (rowCount != kMaxListedDocuments) state.SkipWithError("the folder does not hold 10,000 documents");
    state.counters["rows"] = rowCount;
    state.counters["columns"] = list->ListCtrl().GetColumnCount();
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond);

void BM_FetchByPosition(benchmark::State& state) {
    OpenProjectOnce();
    void* folder = nuvGetBaseIndexListRootElement(1);
    int count = 0;
    for (auto _ : state) {
        count = std::min(nuvGetNoDocumentsInSubIndex(folder), kMaxListedDocuments);
        for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(nuvGetDocumentInSubIndex(folder, i));
    }
    state.counters["rows"] = count;
}
BENCHMARK(BM_FetchByPosition)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
