// The folder tree on generated projects, up to 100,000 documents with a base index of 10,000
// folders: filling it with labels and counts, renewing the labels, opening and closing every
// folder, the kernel's share alone, and the same-file question's list of a document's folders. Every label asks the kernel for the folder's visible
// documents, and that count walks the whole document list, so one labelling costs folders x
// documents steps; the walk of the tree by child positions costs folders x folders.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTreeWidget>
#include <QWidget>
#include <map>
#include <string>
#include <utility>

#include "dialogs/same_file_content.h"
#include "framework/controls.h"
#include "framework/list_box.h"
#include "panes/folder_tree/folder_tree.h"
#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"
#include "frame/private_messages.h"
#include "project_generator.h"
#include "scratch_folder.h"
#include "tree_pane_main.h"
#include "res/resource.h"

namespace {

std::string ScratchFolder() {
    return nuvbench::ScratchFolder("tree");
}

// Opens a generated project of the given size, once per size; the last one opened stays
// current.
void OpenProject(int documents, int folders) {
    static std::map<std::pair<int, int>, nuvbench::GeneratedProject> projects;
    static std::pair<int, int> open;
    const std::pair<int, int> key(documents, folders);
    if (open == key) return;
    auto found = projects.find(key);
    if (found == projects.end()) {
        nuvbench::ProjectShape shape;
        shape.documents = documents;
        shape.baseFolders = folders;
        shape.subFolders = 0;
        std::string folder =
            ScratchFolder() + std::to_string(documents) + "-" + std::to_string(folders) + "/";
        found = projects.emplace(key, nuvbench::GenerateProject(folder, shape)).first;
    }
    nuvSetFile(found->second.systematicsPath.c_str(), found->second.storePath.c_str(), false, true,
               nullptr);
    open = key;
}

// A folder tree pane on its own in a window, made by main.
QWidget* host = nullptr;
CLeftView* tree = nullptr;

CLeftView& Tree() {
    return *tree;
}

int CountItems(QTreeWidget* tree) {
    int items = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) ++items;
    return items;
}

void Report(benchmark::State& state, int documents, int folders) {
    state.counters["folders"] = folders;
    state.counters["documents"] = documents;
    if (CountItems(Tree().GetTreeCtrl()) != folders) state.SkipWithError("not every folder is shown");
}

// The project open's renewal: the tree emptied and filled with labels and counts.
void BM_FillTreeWithCounts(benchmark::State& state) {
    const int folders = static_cast<int>(state.range(1));
    OpenProject(static_cast<int>(state.range(0)), folders);
    for (auto _ : state) Tree().SendMessage(ID_UPDATE_CONTENT);
    Report(state, static_cast<int>(state.range(0)), folders);
}

// The labels and marks of a filled tree renewed, as after a document-type toggle.
void BM_RelabelTree(benchmark::State& state) {
    const int folders = static_cast<int>(state.range(1));
    OpenProject(static_cast<int>(state.range(0)), folders);
    Tree().SendMessage(ID_UPDATE_CONTENT);
    for (auto _ : state) Tree().SendMessage(ID_SHOW_SELECTED_IN_TREE);
    Report(state, static_cast<int>(state.range(0)), folders);
}

// Every folder opened and closed again; few documents, since only the tree control works here.
void BM_ExpandAndCollapseAll(benchmark::State& state) {
    const int folders = static_cast<int>(state.range(1));
    OpenProject(static_cast<int>(state.range(0)), folders);
    Tree().SendMessage(ID_UPDATE_CONTENT);
    for (auto _ : state) {
        Tree().SendMessage(ID_EXPAND_ALL);
        QApplication::processEvents();
        Tree().SendMessage(ID_COLLAPSE_ALL);
        QApplication::processEvents();
    }
    Report(state, static_cast<int>(state.range(0)), folders);
}

// The kernel's share: the count of visible documents of every folder, and the walk of the
// tree by positions, each without the tree control.
void BM_KernelCounts(benchmark::State& state) {
    OpenProject(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        long long total = 0;
        for (base_index* f = nuvGetFirstBaseIndex(); f; f = f->prev) {
            total += nuvGetNoDocumentsInSubIndex(f);
        }
        benchmark::DoNotOptimize(total);
    }
}

void WalkChildren(void* folder, int& visited) {
    const int children = nuvGetIndexListNoChildren(folder);
    for (int i = 0; i < children; ++i) {
        ++visited;
        WalkChildren(nuvGetIndexListChild(folder, i), visited);
    }
}

void BM_KernelTreeWalk(benchmark::State& state) {
    OpenProject(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        int visited = 0;
        for (int i = 0; i < nuvGetBaseIndexListNoRootElements(); ++i) {
            ++visited;
            WalkChildren(nuvGetBaseIndexListRootElement(i), visited);
        }
        benchmark::DoNotOptimize(visited);
    }
}

// Folders x documents: 10 million, 100 million and a thousand million steps.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({10000, 1000})->Args({100000, 1000})->Args({100000, 10000});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

// A folder chosen by the user, with the tree shown, on the tree fully expanded (1) and
// collapsed (0): the choice renews the marks of every folder twice, and each renewal of an
// item must cost the same whether its row is laid out on screen or not.
void BM_ChooseFolder(benchmark::State& state) {
    const bool expanded = state.range(0) != 0;
    constexpr int kDocuments = 100000;
    constexpr int kFolders = 10000;
    OpenProject(kDocuments, kFolders);
    QTreeWidget* control = Tree().GetTreeCtrl();
    host->show();
    Tree().SendMessage(ID_UPDATE_CONTENT);
    if (expanded) Tree().SendMessage(ID_EXPAND_ALL);
    QApplication::processEvents();
    // Two folders deep in the tree, chosen in turn so that every round is a new choice.
    QTreeWidgetItem* first = control->topLevelItem(1);
    while (first->childCount() > 0) first = first->child(0);
    QTreeWidgetItem* second = control->topLevelItem(2);
    while (second->childCount() > 0) second = second->child(second->childCount() - 1);
    bool toFirst = true;
    for (auto _ : state) {
        control->setCurrentItem(toFirst ? first : second);
        QApplication::processEvents();
        toFirst = !toFirst;
    }
    host->hide();
    state.counters["expanded"] = expanded;
    Report(state, kDocuments, kFolders);
}

// The question for a file the project holds already, made and filled for one document as the
// add pipeline shows it, under folder filter kind 0 and kind 301 (argument 0 or 1): its list of
// the document's places comes from one walk of the trees, to compare with BM_RelabelTree at
// the same size.
void BM_SameFileLocations(benchmark::State& state) {
    constexpr int kDocuments = 100000;
    constexpr int kFolders = 10000;
    OpenProject(kDocuments, kFolders);
    nuvSetFilter(static_cast<int>(state.range(0)));
    document* doc = nuvGetFirstDocument();
    int lines = 0;
    for (auto _ : state) {
        CSameFileContent dialog(doc, 1);
        if (!dialog.Create(IDD_SAME_FILE)) state.SkipWithError("no dialog");
        if (CListBox* list = fw::BoundControl<CListBox>(&dialog, IDC_SAME_FILE_LOCATIONS)) {
            lines = list->GetCount();
        }
        dialog.DestroyWindow();
    }
    nuvSetFilter(0);
    state.counters["lines"] = lines;
    state.counters["documents"] = kDocuments;
    state.counters["folders"] = kFolders;
}

BENCHMARK(BM_FillTreeWithCounts)->Apply(Sizes);
BENCHMARK(BM_RelabelTree)->Apply(Sizes);
BENCHMARK(BM_ExpandAndCollapseAll)->Args({1000, 10000})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChooseFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SameFileLocations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KernelCounts)->Apply(Sizes);
BENCHMARK(BM_KernelTreeWalk)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithTreePane(argc, argv, host, tree);
}
