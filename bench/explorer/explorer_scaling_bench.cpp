// The explorer's actions on a generated project of 1,000,000 documents against the same actions
// on 100,000, offscreen, with the whole program: start-up until the window answers, opening and
// closing every folder, choosing the folder of 10,000 documents, sorting and selecting its rows,
// the filter, adding one file, saving about 1,000 copies, deleting the 10,000 documents of a
// folder and closing. Both projects have stored files, folders of about 100 documents and one
// folder of 10,000.
//
// Every run of the actions is a fresh process of its own, started as the program starts; the
// two sizes take turns, round after round. Each figure is the processor time of the action
// without the kernel's store reads and writes (nuvSetFile, nuvWriteFile and WriteStore, and the
// copy of the store that is the session backup), which are shown apart. A linear action grows ten
// times; the goal is at most 1 s of processor time at 1,000,000 documents, or a progress display
// while the action runs.
//
//   explorer_scaling_bench [--folder DIR] [--rounds R] [--small N] [--large N] [--keep]
//
// --folder  where the projects are generated and kept between runs (default the temporary
//           folder); a project that is there already and complete is used as it is
// --rounds  runs of each size (default 3)
// --small, --large  the two sizes (default 100,000 and 1,000,000)
// --keep    leave the projects for the next run (default: removed at the end)
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/kernel_messages.h"
#include "app/nuv_app.h"
#include "dialog_answer.h"
#include "dialogs/filter_dialog.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "framework/prompts.h"
#include "fresh_process.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_generator.h"
#include "res/resource.h"

// Under valgrind's callgrind (best with --instr-atstart=no) each action is a profile of its own,
// without the store's reads and writes.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

// ---- The kernel's store reads and writes, timed apart ----

nuvbench::CpuTimes storeTimes;

template <typename Function>
Function RealKernelFunction(const char* symbol) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

// The kernel's own function called, its processor time counted as the store's.
template <typename Function, typename... Arguments>
auto StoreCall(Function real, Arguments... arguments) {
    const nuvbench::CpuTimes start = nuvbench::ProcessCpuTimes();
    CALLGRIND_STOP_INSTRUMENTATION;
    auto result = real(arguments...);
    CALLGRIND_START_INSTRUMENTATION;
    storeTimes += nuvbench::ProcessCpuTimes() - start;
    return result;
}

}  // namespace

// The explorer's calls of the store's read, its write and the copy of the session backup reach
// the definitions here, which time the kernel's own.
extern "C" session* nuvSetFile(const char* systematicsPath, const char* storePath, bool makeCopy,
                               bool deleteOld, ISimpleCallBack* callback) {
    using Read = session* (*)(const char*, const char*, bool, bool, ISimpleCallBack*);
    static const Read read = RealKernelFunction<Read>("nuvSetFile");
    return StoreCall(read, systematicsPath, storePath, makeCopy, deleteOld, callback);
}

extern "C" int nuvWriteFile(int ignored, const char* path, bool onlyFiltered) {
    using Write = int (*)(int, const char*, bool);
    static const Write write = RealKernelFunction<Write>("nuvWriteFile");
    return StoreCall(write, ignored, path, onlyFiltered);
}

NUVKernel::StoreWriteResult NUVKernel::WriteStore(const char* path, bool onlyFiltered,
                                                  IWriteCallBack* progress) {
    using Write = StoreWriteResult (*)(const char*, bool, IWriteCallBack*);
    static const Write write =
        RealKernelFunction<Write>("_ZN9NUVKernel10WriteStoreEPKcbP14IWriteCallBack");
    return StoreCall(write, path, onlyFiltered, progress);
}

bool NUVKernel::GlobalSession::Set12File(const std::string& storePath, bool backup) {
    using Copy = bool (*)(GlobalSession*, const std::string&, bool);
    static const Copy copy = RealKernelFunction<Copy>(
        "_ZN9NUVKernel13GlobalSession9Set12FileERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEb");
    return StoreCall(copy, this, std::cref(storePath), backup);
}

namespace {

constexpr int kLargeFolderDocuments = 10000;
constexpr double kGoalSeconds = 1.0;
constexpr const char* kGeneratedMarker = "generated";

// ---- The project of one size ----

nuvbench::ProjectShape ShapeOf(int documents) {
    nuvbench::ProjectShape shape;
    shape.documents = documents;
    shape.largeFolderDocuments = kLargeFolderDocuments;
    shape.baseFolders = 1 + (documents - kLargeFolderDocuments) / 100;
    shape.subFolders = documents / 500;
    shape.storedFileBytes = 16;
    return shape;
}

std::string ProjectFolder(const std::string& root, int documents) {
    return root + std::to_string(documents) + "/";
}

std::string PristineStore(const std::string& folder) {
    return folder + "sys/12.xml.pristine";
}

// The project of that size under root, generated unless a complete one is there: an
// administrator's with the folder rights, and the eight-digit numbering of its ids.
void PrepareProject(const std::string& root, int documents) {
    const std::string folder = ProjectFolder(root, documents);
    if (std::filesystem::exists(folder + kGeneratedMarker)) return;
    std::printf("%d documents: generating with stored files ...", documents);
    std::fflush(stdout);
    std::filesystem::remove_all(folder);
    const nuvbench::GeneratedProject project =
        nuvbench::GenerateProject(folder, ShapeOf(documents));
    std::filesystem::copy_file(project.storePath, PristineStore(folder));
    for (const char* marker : {"BEHEERDER", "SUPERBEHEERDER", "NEW"}) {
        platform::WriteBinaryFile(folder + marker, "");
    }
    platform::WriteBinaryFile(folder + kGeneratedMarker, "");
    std::printf(" store of %.1f MB\n", static_cast<double>(project.storeBytes) / 1e6);
}

// What a previous run left is taken away, and the store is the generated one again.
void ResetProject(const std::string& folder) {
    std::filesystem::copy_file(PristineStore(folder), folder + "sys/12.xml",
                               std::filesystem::copy_options::overwrite_existing);
    for (const char* name :
         {"sys/12.xml~", "sys/12.xml.lock", "sys/12.cpy", "sys/12.rcp", "settings.ini",
          "saveinfo.xml", "saveinfo.bin", "saveinfo_local.xml", "doc/conversions.bin",
          "doc/conversions.xml", "doc/conversions.rbn", "doc/conversions.rxm"}) {
        std::filesystem::remove(folder + name);
    }
    std::filesystem::remove_all(folder + "kopie");
}

// ---- One run of the actions, in a child process ----

// Answers as a user who goes on: Yes and OK; the file dialogs give what the run set.
class RunPrompts : public fw::Prompts {
public:
    std::vector<std::string> filesToOpen;
    std::string fileToSave;
    std::vector<std::string> messages;

    int Message(const std::string& text, const std::string&, UINT type) override {
        messages.push_back(text);
        return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    std::vector<std::string> OpenFiles(const fw::FileDialogRequest&) override {
        return filesToOpen;
    }
    std::string SaveFile(const fw::FileDialogRequest&) override { return fileToSave; }
    std::string BrowseFolder(const fw::FolderBrowseRequest&) override { return std::string(); }
};

// The event loop has handled what the action left for it: painting, layout, posted messages.
void WaitUntilAnswering() {
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    while (!answered) QApplication::processEvents(QEventLoop::AllEvents);
    QApplication::processEvents(QEventLoop::AllEvents);
}

struct ActionFigure {
    std::string name;
    double cpu = 0;     // the action's processor time without the store's
    double system = 0;  // the part of it spent in the system's calls
    double store = 0;   // the processor time of the store reads and writes in it
    double wall = 0;
    std::string note;
};

class ActionRun {
public:
    // NUVBENCH_LAST_ACTION (the start of an action's name) ends the process after that action,
    // for a profile of the first ones alone.
    void Measure(const std::string& name, const std::function<std::string()>& action) {
        const nuvbench::CpuTimes storeBefore = storeTimes;
        const nuvbench::CpuTimes cpuStart = nuvbench::ProcessCpuTimes();
        const auto start = std::chrono::steady_clock::now();
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        std::string note = action();
        WaitUntilAnswering();
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
        const auto end = std::chrono::steady_clock::now();
        const nuvbench::CpuTimes store = storeTimes - storeBefore;
        const nuvbench::CpuTimes own = nuvbench::ProcessCpuTimes() - cpuStart - store;
        m_figures.push_back({name, own.Total(), own.system, store.Total(),
                             std::chrono::duration<double>(end - start).count(), note});
        const char* last = getenv("NUVBENCH_LAST_ACTION");
        if (last && name.rfind(last, 0) == 0) {
            Print();
            std::fflush(stdout);
            _exit(0);
        }
    }
    void Print() const {
        for (const ActionFigure& f : m_figures) {
            std::printf("%s\t%.6f\t%.6f\t%.6f\t%.6f\t%s\n", f.name.c_str(), f.cpu, f.system,
                        f.store, f.wall, f.note.c_str());
        }
    }

private:
    std::vector<ActionFigure> m_figures;
};

QTreeWidget* Tree() {
    return pFolderTree->GetTreeCtrl();
}

// The first item, in the tree's order, whose child folders are all without children: a folder
// of about 100 documents with its ten child folders of as many.
QTreeWidgetItem* FolderOfAboutAThousand() {
    for (QTreeWidgetItemIterator it(Tree()); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (item->childCount() == 0) continue;
        bool leaves = true;
        for (int i = 0; i < item->childCount() && leaves; ++i)
            leaves = item->child(i)->childCount() == 0;
        if (leaves) return item;
    }
    return nullptr;
}

QTreeWidgetItem* LastLeaf() {
    QTreeWidgetItem* item = Tree()->topLevelItem(Tree()->topLevelItemCount() - 1);
    while (item && item->childCount() > 0) item = item->child(item->childCount() - 1);
    return item;
}

std::string Rows() {
    return std::to_string(pDocumentList->ListCtrl().GetItemCount()) + " rows";
}

void ChooseFolder(QTreeWidgetItem* item) {
    Tree()->setCurrentItem(item);
}

int ColumnCaptioned(const char* caption) {
    CListCtrl& list = pDocumentList->ListCtrl();
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        if (list.GetColumnText(c) == caption) return c;
    }
    return 0;
}

void ClickColumn(int column) {
    emit pDocumentList->ListCtrl().View()->header()->sectionClicked(column);
}

void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A key pressed and released, as the keyboard sends it to the widget with the focus.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    SendKey(widget, QEvent::KeyPress, key, modifiers);
    SendKey(widget, QEvent::KeyRelease, key, modifiers);
}

// The kernel's filters as the dialog shows them; OK keeps them.
void SetFilters(const char* fileName, const char* place, bool folders) {
    nuvSetIndexFilter(folders ? "" : nullptr);
    treeFilterChoice = 1;
    nuvSetDocumentFileNameFilter(fileName);
    nuvSetDocumentMetaDataFilter(place);
    nuvSetDocumentMetaDataFilterName(place ? "plaats" : nullptr);
}

std::string RunFilter(const char* fileName, const char* place, bool folders) {
    SetFilters(fileName, place, folders);
    DialogAnswer answer(Click(IDOK));
    pMainFrame->SendMessage(WM_COMMAND, ID_FILTER_SEARCH);
    return std::to_string(nuvGetNoDocuments()) + " visible";
}

// Home, then Shift+End, as the keyboard sends them to the list.
void SelectEveryRow() {
    QWidget* view = pDocumentList->ListCtrl().View();
    PressKey(view, Qt::Key_Home, Qt::NoModifier);
    SendKey(view, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    PressKey(view, Qt::Key_End, Qt::ShiftModifier);
    SendKey(view, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
}

int FilesBelow(const std::string& folder) {
    if (!std::filesystem::exists(folder)) return 0;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    return files;
}

int RunActions(const std::string& folder) {
    if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "nuv";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterNuvResources();
    InstallKernelMessageHook();
    RunPrompts prompts;
    fw::SetPrompts(&prompts);
    ResetProject(folder);
    if (!platform::SetCurrentDirectory(folder)) throw std::runtime_error("no project folder");

    ActionRun run;
    run.Measure("start-up until the window answers", [] {
        if (!theApp.InitInstance()) throw std::runtime_error("the start-up failed");
        pMainFrame->MoveWindow(QRect(0, 0, 1280, 800));
        return std::to_string(nuvGetNoDocuments()) + " visible, the read's busy display shown";
    });
    run.Measure("expand all folders", [] {
        pMainFrame->SendMessage(WM_COMMAND, ID_EXPAND_ALL_FOLDERS);
        int items = 0;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) ++items;
        return std::to_string(items) + " folders";
    });
    run.Measure("collapse all folders", [] {
        pMainFrame->SendMessage(WM_COMMAND, ID_COLLAPSE_ALL_FOLDERS);
        return std::string();
    });
    run.Measure("choose the folder of 10,000", [] {
        ChooseFolder(Tree()->topLevelItem(0));
        return Rows();
    });
    run.Measure("sort 10,000 rows by Document ID", [] {
        ClickColumn(ColumnCaptioned("Document ID"));
        return Rows();
    });
    run.Measure("sort 10,000 rows by a text column", [] {
        ClickColumn(ColumnCaptioned("plaats"));
        return Rows();
    });
    run.Measure("select 10,000 rows (Home, Shift+End)", [] {
        SelectEveryRow();
        return std::to_string(pDocumentList->ListCtrl().GetSelectedCount()) + " selected";
    });
    run.Measure("choose a folder of 100", [] {
        ChooseFolder(LastLeaf());
        return Rows();
    });
    run.Measure("filter OK without filters", [] { return RunFilter(nullptr, nullptr, false); });
    run.Measure("filter OK on a file name",
                [] { return RunFilter("document 7*", nullptr, false); });
    run.Measure("filter OK on a metadata value",
                [] { return RunFilter(nullptr, "Utrecht", false); });
    run.Measure("filter OK on folders with documents",
                [] { return RunFilter(nullptr, nullptr, true); });
    SetFilters(nullptr, nullptr, false);
    nuvSetFilter(0);
    RunFilter(nullptr, nullptr, false);

    ChooseFolder(Tree()->topLevelItem(0));
    WaitUntilAnswering();
    // The first file of a session, and one more: the kernel indexes the documents' file names
    // at the first question of a session.
    struct Addition {
        const char* action;
        const char* file;
    };
    for (const Addition& addition : {Addition{"add one file (the form answered OK)", "toevoeging"},
                                     Addition{"add another file", "nog een"}}) {
        const std::string file = folder + addition.file + ".txt";
        platform::WriteBinaryFile(file, std::string("een nieuw bestand: ") + addition.file);
        prompts.filesToOpen = {file};
        run.Measure(addition.action, [] {
            DialogAnswer answer(Click(IDOK));
            const int before = nuvGetNoDocuments();
            pMainFrame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
            return std::to_string(nuvGetNoDocuments() - before) +
                   " added, the batch's progress shown";
        });
    }

    pMainFrame->SendMessage(WM_COMMAND, ID_EXPAND_ALL_FOLDERS);
    ChooseFolder(FolderOfAboutAThousand());
    WaitUntilAnswering();
    prompts.fileToSave = folder + "kopie";
    run.Measure("save the copies of a folder of about 1,000", [&folder] {
        pMainFrame->SendMessage(WM_COMMAND, ID_SAVE_DOCUMENTS);
        return std::to_string(FilesBelow(folder + "kopie")) + " copies, the job's bar shown";
    });

    ChooseFolder(Tree()->topLevelItem(0));
    SelectEveryRow();
    WaitUntilAnswering();
    run.Measure("delete 10,000 rows (asked, OK)", [] {
        const int before = nuvGetNoDocuments();
        pDocumentList->OnDeleteDocuments();
        return std::to_string(before - nuvGetNoDocuments()) + " deleted, the progress shown";
    });

    run.Measure("close", [] {
        pMainFrame->SendMessage(WM_CLOSE);
        return std::string(theApp.m_pMainWnd ? "still open" : "closed");
    });
    run.Print();
    for (const std::string& message : prompts.messages)
        std::fprintf(stderr, "shown: %s\n", message.c_str());
    return 0;
}

// ---- The parent: the rounds and the ratios ----

struct Series {
    std::vector<ActionFigure> small;
    std::vector<ActionFigure> large;
};

std::vector<ActionFigure> ParseFigures(const std::string& output) {
    std::vector<ActionFigure> figures;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() < 5) continue;
        figures.push_back({fields[0], std::stod(fields[1]), std::stod(fields[2]),
                           std::stod(fields[3]), std::stod(fields[4]),
                           fields.size() > 5 ? fields[5] : std::string()});
    }
    return figures;
}

double Best(const std::vector<ActionFigure>& figures, double ActionFigure::*field) {
    double best = figures.front().*field;
    for (const ActionFigure& f : figures) best = std::min(best, f.*field);
    return best;
}

// "cpu (system; store)" of the best round, in milliseconds.
std::string SideText(const std::vector<ActionFigure>& figures) {
    const auto best = std::min_element(
        figures.begin(), figures.end(),
        [](const ActionFigure& a, const ActionFigure& b) { return a.cpu < b.cpu; });
    char text[96];
    std::snprintf(text, sizeof text, "%7.1f (%5.0f; %5.0f)", best->cpu * 1e3, best->system * 1e3,
                  best->store * 1e3);
    return text;
}

void PrintResults(const std::vector<std::string>& order,
                  const std::map<std::string, Series>& series, int small, int large) {
    std::printf(
        "\nprocessor time of each action in ms without the store's reads and writes, best "
        "of the rounds, with (its system share; the store's own processor time);\n"
        "growth %d / %d of the best and pair by pair; the wall time at %d\n\n",
        large, small, large);
    std::printf("%-44s %25s %25s %7s %14s %9s  %s\n", "action", std::to_string(small).c_str(),
                std::to_string(large).c_str(), "growth", "pairs", "wall", "at the large size");
    for (const std::string& name : order) {
        const Series& s = series.at(name);
        const double smallCpu = Best(s.small, &ActionFigure::cpu);
        const double largeCpu = Best(s.large, &ActionFigure::cpu);
        std::vector<double> pairs;
        for (std::size_t i = 0; i < s.small.size() && i < s.large.size(); ++i) {
            pairs.push_back(s.large[i].cpu / std::max(s.small[i].cpu, 1e-6));
        }
        std::sort(pairs.begin(), pairs.end());
        std::printf("%-44s %25s %25s %7.2f %6.2f .. %5.2f %7.0f ms  %s, %s\n", name.c_str(),
                    SideText(s.small).c_str(), SideText(s.large).c_str(),
                    largeCpu / std::max(smallCpu, 1e-6), pairs.front(), pairs.back(),
                    Best(s.large, &ActionFigure::wall) * 1e3,
                    largeCpu <= kGoalSeconds ? "within 1 s" : "OVER 1 s",
                    s.large.back().note.c_str());
    }
}

struct Options {
    std::string folder;
    int rounds = 3;
    int small = 100000;
    int large = 1000000;
    bool keep = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--folder" && hasValue) {
            o.folder = argv[++i];
        } else if (arg == "--rounds" && hasValue) {
            o.rounds = std::atoi(argv[++i]);
        } else if (arg == "--small" && hasValue) {
            o.small = std::atoi(argv[++i]);
        } else if (arg == "--large" && hasValue) {
            o.large = std::atoi(argv[++i]);
        } else if (arg == "--keep") {
            o.keep = true;
        } else {
            return false;
        }
    }
    return o.rounds > 0 && o.small > kLargeFolderDocuments && o.large > o.small;
}

int RunParent(const Options& options) {
    std::string root = options.folder.empty() ? platform::TempDirectory() : options.folder;
    if (root.back() != '/') root += '/';
    root += "nuvbench-scaling/";
    std::filesystem::create_directories(root);
    for (int size : {options.small, options.large}) PrepareProject(root, size);

    std::vector<std::string> order;
    std::map<std::string, Series> series;
    for (int round = 0; round < options.rounds; ++round) {
        for (int size : {options.small, options.large}) {
            std::printf("round %d, %d documents ...\n", round + 1, size);
            std::fflush(stdout);
            for (const ActionFigure& f :
                 ParseFigures(nuvbench::RunSelf({"--child", ProjectFolder(root, size)}))) {
                if (!series.count(f.name)) order.push_back(f.name);
                (size == options.small ? series[f.name].small : series[f.name].large).push_back(f);
            }
        }
    }
    PrintResults(order, series, options.small, options.large);
    if (!options.keep) std::filesystem::remove_all(root);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return RunActions(argv[2]);
        Options options;
        if (!ParseOptions(argc, argv, options)) {
            std::fprintf(stderr,
                         "usage: explorer_scaling_bench [--folder DIR] [--rounds R] "
                         "[--small N] [--large N] [--keep]\n");
            return 2;
        }
        return RunParent(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
