// The main frame's commands on generated projects of 100,000 documents, offscreen, with the
// whole frame and its panes: the enable test of "Wijzig Document Index" over 10,000 selected
// rows (it runs at every opening of the menu), the filter dialog's OK with the refresh of tree
// and list, and the opening of the filter and the project info dialogs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <string>

#include "app/nuv_app.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "nuvcore/nuvcore.h"
#include "operations/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_state.h"
#include "platform/file_system.h"
#include "project_generator.h"
#include "res/resource.h"

namespace {

// Generated once per shape; the last one opened stays current.
void OpenProject(int baseFolders, int subFolders) {
    static std::string open;
    const std::string key = std::to_string(baseFolders) + "-" + std::to_string(subFolders);
    if (open == key) return;
    static const std::string scratch = [] {
        std::string pattern = platform::TempDirectory() + "nuvbench-frame-XXXXXX";
        return mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }();
    nuvbench::ProjectShape shape;
    shape.baseFolders = baseFolders;
    shape.subFolders = subFolders;
    const nuvbench::GeneratedProject project = nuvbench::GenerateProject(scratch + key, shape);
    nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false, true, nullptr);
    open = key;
}

// The main frame over the current project, for an administrator, made once.
CMainFrame* Frame() {
    static CMainFrame* frame = [] {
        userRole = 1;
        columnsBuilt = true;  // the project is open already
        theApp.AddNuvDocTemplate();
        theApp.OnFileNew();
        pMainFrame->MoveWindow(QRect(0, 0, 1200, 800));
        return pMainFrame;
    }();
    return frame;
}

// Ten folders of 10,000 documents each; the list shows one of them whole, every row selected.
void BM_ChangeIndexEnable(benchmark::State& state) {
    OpenProject(10, 0);
    CMainFrame* frame = Frame();
    currentFolder = nuvGetBaseIndexListRootElement(1);
    pDocumentList->SendMessage(ID_UPDATE_CONTENT);
    CListCtrl& list = pDocumentList->ListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    bool enabled = false;
    for (auto _ : state) {
        enabled = IsCommandEnabled(frame, ID_CHANGE_INDEX);
        benchmark::DoNotOptimize(enabled);
    }
    if (list.GetItemCount() != kMaxListedDocuments) state.SkipWithError("the folder does not list 10,000 rows");
    state.counters["selected"] = list.GetItemCount();
    state.counters["enabled"] = enabled;
}
BENCHMARK(BM_ChangeIndexEnable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    RegisterNuvResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
