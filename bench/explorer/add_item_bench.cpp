// The metadata form on a generated project of 100,000 documents and 10,000 folders: opening it
// to edit one document (its tree filled, labelled and opened) and to change the folders of many,
// one click in its tree (every label and mark renewed), and OK of the changes of folders and of
// type for 1,000 and 10,000 documents. The tree's counts and children come from one pass of the
// kernel per fill or renewal, so each costs documents + folders, not their product.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "dialogs/add_item.h"
#include "framework/combo_box.h"
#include "framework/controls.h"
#include "nuvcore/nuvcore.h"
#include "offscreen_main.h"
#include "operations/adding/add_session.h"
#include "platform/file_system.h"
#include "project_generator.h"
#include "res/resource.h"
#include "scratch_folder.h"

namespace {

constexpr int kDocuments = 100000;

void OpenProject() {
    static const nuvbench::GeneratedProject project = [] {
        nuvbench::ProjectShape shape;
        shape.documents = kDocuments;
        return nuvbench::GenerateProject(nuvbench::ScratchFolder("form"), shape);
    }();
    static bool open = false;
    if (open) return;
    nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false, true, nullptr);
    open = true;
}

// The first count documents of the project, from the head of its list.
std::vector<document*> Documents(int count) {
    std::vector<document*> documents;
    for (document* doc = nuvGetFirstDocument(); doc && static_cast<int>(documents.size()) < count;
         doc = nuvGetNextDocument(doc)) {
        documents.push_back(doc);
    }
    return documents;
}

int TreeItems(CAddItem& form) {
    int items = 0;
    QTreeWidget* tree = fw::BoundControl<CTreeCtrl>(&form, IDC_FORM_TREE)->TreeWidget();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) ++items;
    return items;
}

// The form made for the add session as it stands, without being run modally; Annuleren
// takes away what it made.
void Close(CAddItem& form) {
    form.SendMessage(WM_COMMAND, IDC_FORM_CANCEL);
    form.DestroyWindow();
}

void Report(benchmark::State& state, CAddItem& form) {
    state.counters["documents"] = kDocuments;
    state.counters["tree items"] = TreeItems(form);
}

// Mode 0 (one document, the tree opened whole) and mode 4 (the folders of 1,000 documents).
void BM_OpenForm(benchmark::State& state) {
    OpenProject();
    const int mode = static_cast<int>(state.range(0));
    const std::vector<document*> documents = Documents(1000);
    int items = 0;
    for (auto _ : state) {
        if (mode == 0) {
            StartEditDocument(documents.front());
        } else {
            StartChangeIndex(documents);
        }
        CAddItem form;
        form.Create(IDD_ADD_ITEM);
        state.PauseTiming();
        items = TreeItems(form);
        Close(form);
        state.ResumeTiming();
    }
    state.counters["mode"] = mode;
    state.counters["tree items"] = items;
}

void Press(QWidget* widget, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// A click on a folder's label in the open tree of the form: the folder becomes the chosen base
// folder and every item's label and mark are renewed.
void BM_TreeClick(benchmark::State& state) {
    OpenProject();
    StartEditDocument(Documents(1).front());
    CAddItem form;
    form.Create(IDD_ADD_ITEM);
    form.ShowWindow(SW_SHOW);
    CTreeCtrl* tree = fw::BoundControl<CTreeCtrl>(&form, IDC_FORM_TREE);
    QTreeWidget* control = tree->TreeWidget();
    QApplication::processEvents();
    HTREEITEM folders[2] = {control->topLevelItem(1), control->topLevelItem(2)};
    int round = 0;
    for (auto _ : state) {
        HTREEITEM item = folders[round++ % 2];
        state.PauseTiming();
        tree->EnsureVisible(item);
        QApplication::processEvents();
        QRect label;
        tree->GetItemRect(item, &label, TRUE);
        state.ResumeTiming();
        Press(control->viewport(), label.center());
        QApplication::processEvents();
    }
    Report(state, form);
    Close(form);
}

// OK of "Wijzig Document Index" (mode 4) and "Wijzig Document Type" (mode 5, one value ticked)
// for the number of documents.
void BM_Ok(benchmark::State& state) {
    OpenProject();
    const int mode = static_cast<int>(state.range(0));
    const std::vector<document*> documents = Documents(static_cast<int>(state.range(1)));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (mode == 4) {
            StartChangeIndex(documents);
        } else {
            StartChangeType(documents);
        }
        CAddItem form;
        form.Create(IDD_ADD_ITEM);
        if (mode == 5) {
            // Each round another of the project's two document types, so that every document
            // changes type.
            fw::BoundControl<CComboBox>(&form, IDC_FORM_DOCUMENT_TYPE)->SetCurSel(round++ % 2);
            form.CheckDlgButton(IDC_FORM_LINE_CHECKS[1], BST_CHECKED);
            form.SetDlgItemText(IDC_FORM_LINE_EDITS[1], "waarde");
        }
        state.ResumeTiming();
        form.SendMessage(WM_COMMAND, IDOK);
        state.PauseTiming();
        form.DestroyWindow();
        state.ResumeTiming();
    }
    state.counters["mode"] = mode;
    state.counters["edited documents"] = static_cast<double>(documents.size());
}

BENCHMARK(BM_OpenForm)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeClick)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Ok)
    ->Args({4, 1000})->Args({4, 10000})->Args({5, 1000})->Args({5, 10000})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
