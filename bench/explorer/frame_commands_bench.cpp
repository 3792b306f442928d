// The main frame's commands on generated projects of 100,000 documents, offscreen, with the
// whole frame and its panes: the enable test of "Wijzig Document Index" over 10,000 selected
// rows (it runs at every opening of the menu), the filter dialog's OK with the refresh of tree
// and list, and the opening of the filter and the project info dialogs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <string>

#include "app/nuv_app.h"
#include "dialog_answer.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/project_info_dialog.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "nuvcore/nuvcore.h"
#include "offscreen_main.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_state.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/file_system.h"
#include "project_generator.h"
#include "res/resource.h"
#include "scratch_folder.h"

namespace {

// Generated once per shape; the last one opened stays current. True when it was not current.
bool OpenProject(int baseFolders, int subFolders) {
    static std::string open;
    const std::string key = std::to_string(baseFolders) + "-" + std::to_string(subFolders);
    if (open == key) return false;
    const std::string& scratch = nuvbench::ScratchFolder("frame");
    nuvbench::ProjectShape shape;
    shape.baseFolders = baseFolders;
    shape.subFolders = subFolders;
    const nuvbench::GeneratedProject project = nuvbench::GenerateProject(scratch + key, shape);
    nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false, true, nullptr);
    open = key;
    return true;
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

// The frame over the project of the shape, its panes showing it from the first base-index
// folder once it is opened.
CMainFrame* FrameOver(int baseFolders, int subFolders) {
    const bool opened = OpenProject(baseFolders, subFolders);
    CMainFrame* frame = Frame();
    if (opened) {
        currentFolder = nuvGetBaseIndexListRootElement(0);
        pFolderTree->SendMessage(ID_UPDATE_CONTENT);
        pDocumentList->SendMessage(ID_UPDATE_CONTENT);
    }
    return frame;
}

// The generated project of 100,000 documents in 10,000 folders.
CMainFrame* FrameOverTheLargeProject() {
    return FrameOver(8000, 2000);
}

enum FilterCase { kNoFilter, kFoldersWithDocuments, kFoldersWithSlots, kFileName, kMetaData };

// The kernel's filters as the dialog shows them for the case; OK keeps them as they are.
void SetFilters(FilterCase filter) {
    nuvSetIndexFilter(filter == kFoldersWithDocuments || filter == kFoldersWithSlots ? ""
                                                                                     : nullptr);
    treeFilterChoice = filter == kFoldersWithSlots ? 0 : 1;
    nuvSetDocumentFileNameFilter(filter == kFileName ? "document 7*" : nullptr);
    nuvSetDocumentMetaDataFilter(filter == kMetaData ? "Utrecht" : nullptr);
    nuvSetDocumentMetaDataFilterName(filter == kMetaData ? "plaats" : nullptr);
}

// "Filter / Zoeken" answered with OK, then the frame's refresh of tree, list and panel. The
// case without any filter is the measure of the others.
void BM_FilterOk(benchmark::State& state) {
    CMainFrame* frame = FrameOverTheLargeProject();
    const auto filter = static_cast<FilterCase>(state.range(0));
    SetFilters(filter);
    DialogAnswer answer(Click(IDOK));
    for (auto _ : state) frame->SendMessage(WM_COMMAND, ID_FILTER_SEARCH);
    state.counters["listed"] = pDocumentList->ListCtrl().GetItemCount();
    state.counters["visible"] = nuvGetNoDocuments();
    SetFilters(kNoFilter);
    nuvSetFilter(0);
}
BENCHMARK(BM_FilterOk)
    ->ArgName("filter")
    ->Arg(kNoFilter)
    ->Arg(kFoldersWithDocuments)
    ->Arg(kFoldersWithSlots)
    ->Arg(kFileName)
    ->Arg(kMetaData)
    ->Unit(benchmark::kMillisecond);

// Opening a dialog, up to its first showing, and closing it unchanged.
template <typename Dialog>
void BM_OpenDialog(benchmark::State& state) {
    CMainFrame* frame = FrameOverTheLargeProject();
    DialogAnswer answer([](QDialog* dialog) { dialog->reject(); });
    for (auto _ : state) {
        Dialog dialog(frame);
        dialog.DoModal();
    }
}
BENCHMARK(BM_OpenDialog<CFilter>)->Name("BM_OpenFilterDialog")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDialog<CInfo>)->Name("BM_OpenProjectInfo")->Unit(benchmark::kMillisecond);

// Ten folders of 10,000 documents each; the list shows one of them whole, every row selected.
void BM_ChangeIndexEnable(benchmark::State& state) {
    CMainFrame* frame = FrameOver(10, 0);
    currentFolder = nuvGetBaseIndexListRootElement(1);
    pDocumentList->SendMessage(ID_UPDATE_CONTENT);
    CListCtrl& list = pDocumentList->ListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    bool enabled = false;
    for (auto _ : state) {
        enabled = IsCommandEnabled(frame, ID_CHANGE_INDEX);
        benchmark::DoNotOptimize(enabled);
    }
    if (list.GetItemCount() != kMaxListedDocuments)
        state.SkipWithError("the folder does not list 10,000 rows");
    state.counters["selected"] = list.GetItemCount();
    state.counters["enabled"] = enabled;
}
BENCHMARK(BM_ChangeIndexEnable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
