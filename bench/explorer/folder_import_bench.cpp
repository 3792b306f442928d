// The folder import on a generated project of 10,000 documents and 1,000 base-index folders:
// files of 1,000, 10,000 and 100,000 lines, four in five adding a path of three to five
// names, the rest deleting the last folder of an earlier path. Alone, and with the refresh of
// the folder tree that follows (the base index shown, every folder expanded), offscreen.
// Every iteration starts from the project as read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "frame/private_messages.h"
#include "nuvcore/nuvcore.h"
#include "operations/merging/folder_import.h"
#include "panes/folder_tree/folder_tree.h"
#include "platform/file_system.h"
#include "project_generator.h"
#include "res/resource.h"
#include "scratch_folder.h"
#include "tree_pane_main.h"

namespace {

const nuvbench::GeneratedProject& Project() {
    static const nuvbench::GeneratedProject project = [] {
        nuvbench::ProjectShape shape;
        shape.documents = 10000;
        shape.baseFolders = 1000;
        shape.subFolders = 0;
        return nuvbench::GenerateProject(nuvbench::ScratchFolder("import"), shape);
    }();
    return project;
}

void ReadProject() {
    nuvSetFile(Project().systematicsPath.c_str(), Project().storePath.c_str(), false, true, nullptr);
}

// Path i: a root of 20, a folder of 200 below it, then one to three names of its own.
std::string PathOf(int i) {
    std::string path = "Wijk " + std::to_string(i % 20) + ",Straat " + std::to_string(i % 200) +
                       ",Huis " + std::to_string(i);
    for (int depth = 3; depth < 3 + i % 3; ++depth) path += ",Kamer " + std::to_string(depth);
    return path;
}

std::string ImportText(int lines) {
    const int adds = lines * 4 / 5;
    std::string text;
    for (int i = 0; i < adds; ++i) text += "ADD," + PathOf(i) + "\r\n";
    // Every fourth path loses its last folder, spread over the whole file.
    for (int i = 0; i < lines - adds; ++i) text += "DELETE," + PathOf((i * 4) % adds) + "\r\n";
    return text;
}

QWidget* host = nullptr;
CLeftView* tree = nullptr;

void Report(benchmark::State& state) {
    state.counters["lines"] = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Import(benchmark::State& state) {
    const std::string text = ImportText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ReadProject();
        state.ResumeTiming();
        FolderImport import(0);
        import.ImportText(text);
        if (!import.Errors().empty()) state.SkipWithError(import.Errors().front().c_str());
    }
    Report(state);
}

// The import and the tree's refresh after it: the base index filled with labels and counts,
// then every folder expanded.
void BM_ImportWithTreeRefresh(benchmark::State& state) {
    const std::string text = ImportText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ReadProject();
        state.ResumeTiming();
        FolderImport import(0);
        import.ImportText(text);
        tree->SendMessage(ID_MENU_INDICES, 0);
        tree->SendMessage(ID_EXPAND_ALL);
        QApplication::processEvents();
    }
    Report(state);
}

BENCHMARK(BM_Import)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWithTreeRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithTreePane(argc, argv, host, tree);
}
