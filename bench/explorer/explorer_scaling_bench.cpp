// The explorer's actions on a generated project of 1,000,000 documents against the same actions
// on 100,000, offscreen, with the whole program: start-up until the window answers, opening and
// closing every folder, choosing the folder of 10,000 documents, sorting and selecting its rows,
// the Down key in the list, the filter, adding one file, saving about 1,000 copies, deleting
// the 10,000 documents of a folder and closing. Both projects have stored files, folders of
// about 100 documents and one folder of 10,000.
//
// Every run of the actions is a fresh process of its own, started as the program starts; the
// two sizes take turns, round after round, and each figure is the median of the rounds. The
// figures are those a user meets, as /usr/bin/time counts them: the process's user and system
// time and the wall time of each action until the window is idle again (the event loop has
// painted and handled what the action left for it), the store's reads and writes included
// (their share is shown apart: nuvSetFile, nuvWriteFile and WriteStore, and the copy of the
// store that is the session backup). The start-up counts from the moment the process is
// started, the close until it has ended and is reaped. For every process the figures of the system (wait4) are printed
// beside the sum of its actions; the rest is the benchmark's own work between the actions
// (choosing the folders and selecting the rows that an action starts from).
//
// Left out: the X server and the compositor, which paint a real screen in processes of their
// own (here Qt paints offscreen into memory); the input path of the keys and clicks, which are
// sent to the widgets directly; the user's own time in the dialogs, which are answered at once;
// and the disk's reads, as the projects are in the page cache from the earlier runs. A linear
// action grows ten times; the goal is at most 1 s of processor time at 1,000,000 documents, or
// a progress display while the action runs.
//
//   explorer_scaling_bench [--folder DIR] [--rounds R] [--small N] [--large N] [--keep]
//   explorer_scaling_bench --reset DIR/nuvbench-scaling/N/
//   explorer_scaling_bench --child DIR/nuvbench-scaling/N/
//
// --folder  where the projects are generated and kept between runs (default the temporary
//           folder); a project that is there already and complete is used as it is
// --rounds  runs of each size (default 3)
// --small, --large  the two sizes (default 100,000 and 1,000,000)
// --keep    leave the projects for the next run (default: removed at the end)
// --reset, --child  make a kept project the generated one again; run the actions on it once,
//           printing each action's figures (as for the benchmark itself, which resets the
//           project before each run): to run one process under /usr/bin/time or a profiler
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
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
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
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_generator.h"
#include "res/resource.h"

// Under valgrind's callgrind (best with --instr-atstart=no) each action is a profile of its own,
// of the explorer's own work: without the store's reads and writes.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

// ---- The kernel's store reads and writes, their share timed ----

// The processor and wall time of the process spent in the store's reads and writes so far.
nuvbench::CpuTimes storeTimes;
std::int64_t storeNanoseconds = 0;

template <typename Function>
Function RealKernelFunction(const char* symbol) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

// The kernel's own function called, its time counted as the store's.
template <typename Function, typename... Arguments>
auto StoreCall(Function real, Arguments... arguments) {
    const nuvbench::CpuTimes start = nuvbench::ProcessCpuTimes();
    const std::int64_t startNanoseconds = nuvbench::MonotonicNanoseconds();
    CALLGRIND_STOP_INSTRUMENTATION;
    auto result = real(arguments...);
    CALLGRIND_START_INSTRUMENTATION;
    storeTimes += nuvbench::ProcessCpuTimes() - start;
    storeNanoseconds += nuvbench::MonotonicNanoseconds() - startNanoseconds;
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

constexpr int kStoredFileBytes = 16;

nuvbench::ProjectShape ShapeOf(int documents) {
    nuvbench::ProjectShape shape;
    shape.documents = documents;
    shape.largeFolderDocuments = kLargeFolderDocuments;
    shape.baseFolders = 1 + (documents - kLargeFolderDocuments) / 100;
    shape.subFolders = documents / 500;
    shape.storedFileBytes = kStoredFileBytes;
    return shape;
}

std::string ProjectFolder(const std::string& root, int documents) {
    return root + std::to_string(documents) + "/";
}

// Where the run saves its copies: beside the project folder (ending in '/'), since no copy is
// saved into the project.
std::string CopiesFolder(const std::string& folder) {
    return folder.substr(0, folder.size() - 1) + "-kopie";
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

// The generated stored files as they were made: those a previous run's close emptied (of the
// documents it deleted) get their bytes back, and those of documents it added go. The number
// of generated documents is the project folder's name.
void ResetStoredFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string name = fs::path(folder).parent_path().filename().string();
    const bool named = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
    const long generated = named ? std::stol(name) : std::numeric_limits<long>::max();
    const std::string bytes(kStoredFileBytes, 'x');
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder + "doc")) {
        const fs::path& path = entry.path();
        const std::string number = path.stem().string();
        if (!entry.is_regular_file() || path.extension() != ".nuv" || number.empty() ||
            number.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (std::stol(number) > generated) {
            fs::remove(path);
        } else if (entry.file_size() != bytes.size()) {
            platform::WriteBinaryFile(path.string(), bytes);
        }
    }
}

// What a previous run left is taken away, and the store and its stored files are the
// generated ones again.
void ResetProject(const std::string& folder) {
    ResetStoredFiles(folder);
    std::filesystem::copy_file(PristineStore(folder), folder + "sys/12.xml",
                               std::filesystem::copy_options::overwrite_existing);
    for (const char* name : {"sys/12.xml~", "sys/12.xml.lock", "sys/12.cpy", "sys/12.rcp",
                             "sys/12.xml.te-legen", "settings.ini", "saveinfo.xml", "saveinfo.bin",
                             "saveinfo_local.xml", "doc/conversions.bin", "doc/conversions.xml",
                             "doc/conversions.rbn", "doc/conversions.rxm"}) {
        std::filesystem::remove(folder + name);
    }
    // The stores kept beside the store, and the signs of runs that were killed.
    for (const auto& entry : std::filesystem::directory_iterator(folder + "sys")) {
        const std::string name = entry.path().filename().string();
        if (name != "12.xml" && name.rfind("12.", 0) == 0 &&
            (name.ends_with(".xml") || name.find(".sessie-") != std::string::npos)) {
            std::filesystem::remove(entry.path());
        }
    }
    std::filesystem::remove_all(CopiesFolder(folder));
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

// A moment of the process: its clock, its processor time so far, and the part of it spent in
// the store's reads and writes.
struct Moment {
    std::int64_t at = 0;
    nuvbench::CpuTimes cpu;
    nuvbench::CpuTimes store;
    std::int64_t storeNanoseconds = 0;
};

Moment Now() {
    return {nuvbench::MonotonicNanoseconds(), nuvbench::ProcessCpuTimes(), storeTimes,
            storeNanoseconds};
}

// One action of a run, from its first event until the window was idle again; an action of
// repeats like steps (the keys) is counted per step.
struct ActionRecord {
    std::string name;
    int repeats = 1;
    Moment start;
    Moment end;
    std::string note;
};

class ActionRun {
public:
    // NUVBENCH_LAST_ACTION (the start of an action's name) ends the process after that action,
    // for a profile of the first ones alone.
    void Measure(const std::string& name, const std::function<std::string()>& action,
                 int repeats = 1) {
        ActionRecord record{name, repeats, Now(), {}, {}};
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        record.note = action();
        WaitUntilAnswering();
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
        record.end = Now();
        m_records.push_back(record);
        const char* last = getenv("NUVBENCH_LAST_ACTION");
        if (last && name.rfind(last, 0) == 0) {
            Print();
            std::fflush(stdout);
            _exit(0);
        }
    }
    // One line an action, its fields apart by tabs, for the parent.
    void Print() const {
        for (const ActionRecord& r : m_records) {
            std::printf("%s\t%d", r.name.c_str(), r.repeats);
            for (const Moment& m : {r.start, r.end}) {
                std::printf("\t%lld\t%.6f\t%.6f\t%.6f\t%lld", static_cast<long long>(m.at),
                            m.cpu.user, m.cpu.system, m.store.Total(),
                            static_cast<long long>(m.storeNanoseconds));
            }
            std::printf("\t%s\n", r.note.c_str());
        }
        std::fflush(stdout);
    }

private:
    std::vector<ActionRecord> m_records;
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
    QWidget* list = pDocumentList->ListCtrl().View();
    PressKey(list, Qt::Key_Home, Qt::NoModifier);
    WaitUntilAnswering();
    constexpr int kDownKeys = 100;
    run.Measure(
        "a Down key in the list of 10,000 (each of 100)",
        [list] {
            for (int i = 0; i < kDownKeys; ++i) {
                PressKey(list, Qt::Key_Down, Qt::NoModifier);
                WaitUntilAnswering();
            }
            return std::to_string(pDocumentList->ListCtrl().GetSelectedCount()) + " selected";
        },
        kDownKeys);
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
    prompts.fileToSave = CopiesFolder(folder);
    run.Measure("save the copies of a folder of about 1,000", [&folder] {
        pMainFrame->SendMessage(WM_COMMAND, ID_SAVE_DOCUMENTS);
        return std::to_string(FilesBelow(CopiesFolder(folder))) + " copies, the job's bar shown";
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

// What a user meets of one action in one run, per step of it.
struct ActionFigure {
    std::string name;
    double cpu = 0;        // user and system time
    double system = 0;     // the system part of it
    double store = 0;      // the part of it in the store's reads and writes
    double wall = 0;       // until the window was idle
    double storeWall = 0;  // the part of it in the store's reads and writes
    std::string note;
};

// One run: its actions, and the whole process as the system counted it.
struct RunFigures {
    std::vector<ActionFigure> actions;
    nuvbench::CpuTimes process;
    double processWall = 0;
    double peakBytes = 0;
    double actionsCpu = 0;
    double actionsWall = 0;
};

Moment ParseMoment(const std::vector<std::string>& fields, std::size_t at) {
    Moment m;
    m.at = std::stoll(fields[at]);
    m.cpu = {std::stod(fields[at + 1]), std::stod(fields[at + 2])};
    m.store = {std::stod(fields[at + 3]), 0};
    m.storeNanoseconds = std::stoll(fields[at + 4]);
    return m;
}

std::vector<ActionRecord> ParseRecords(const std::string& output) {
    constexpr std::size_t kFields = 13;
    std::vector<ActionRecord> records;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() < kFields - 1) continue;
        records.push_back({fields[0], std::stoi(fields[1]), ParseMoment(fields, 2),
                           ParseMoment(fields, 7),
                           fields.size() >= kFields ? fields[12] : std::string()});
    }
    return records;
}

ActionFigure FigureOf(const ActionRecord& r) {
    const double steps = r.repeats;
    const nuvbench::CpuTimes cpu = r.end.cpu - r.start.cpu;
    return {r.name,
            cpu.Total() / steps,
            cpu.system / steps,
            (r.end.store - r.start.store).Total() / steps,
            static_cast<double>(r.end.at - r.start.at) * 1e-9 / steps,
            static_cast<double>(r.end.storeNanoseconds - r.start.storeNanoseconds) * 1e-9 / steps,
            r.note};
}

// The figures of a child's run: the first action starts with the process, the last one ends
// when it has ended (the system's own figures of it).
RunFigures FiguresOf(const nuvbench::ChildRun& child) {
    std::vector<ActionRecord> records = ParseRecords(child.output);
    if (records.empty()) throw std::runtime_error("the child printed no figures");
    records.front().start = Moment{child.startedAt, {}, {}, 0};
    records.back().end.at = child.reapedAt;
    records.back().end.cpu = child.cpu;
    RunFigures run;
    run.process = child.cpu;
    run.processWall = child.WallSeconds();
    run.peakBytes = static_cast<double>(child.maxResidentKilobytes) * 1024;
    for (const ActionRecord& r : records) {
        run.actions.push_back(FigureOf(r));
        run.actionsCpu += (r.end.cpu - r.start.cpu).Total();
        run.actionsWall += static_cast<double>(r.end.at - r.start.at) * 1e-9;
    }
    return run;
}

void PrintProcess(int round, int size, const RunFigures& run) {
    std::printf(
        "round %d, %d documents: the process (as /usr/bin/time) user %.2f s system %.2f s wall "
        "%.2f s peak %.0f MB; in its actions %.2f s user+system, %.2f s wall\n",
        round, size, run.process.user, run.process.system, run.processWall, run.peakBytes / 1e6,
        run.actionsCpu, run.actionsWall);
    std::fflush(stdout);
}

// The median of some values (of an even number, the mean of the middle two).
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Figure>
double MedianOf(const std::vector<Figure>& figures, double Figure::*field) {
    std::vector<double> values;
    for (const Figure& f : figures) values.push_back(f.*field);
    return Median(values);
}

struct Series {
    std::vector<ActionFigure> small;
    std::vector<ActionFigure> large;
};

// "cpu (system; store) wall" of the medians, in milliseconds.
std::string SideText(const std::vector<ActionFigure>& figures) {
    char text[96];
    std::snprintf(text, sizeof text, "%8.1f (%5.0f; %5.0f) %7.0f",
                  MedianOf(figures, &ActionFigure::cpu) * 1e3,
                  MedianOf(figures, &ActionFigure::system) * 1e3,
                  MedianOf(figures, &ActionFigure::store) * 1e3,
                  MedianOf(figures, &ActionFigure::wall) * 1e3);
    return text;
}

void PrintActions(const std::vector<std::string>& order,
                  const std::map<std::string, Series>& series, int small, int large) {
    std::printf(
        "\neach action as a user meets it, the median of the rounds: its user+system time in ms "
        "with (the system part; the store's reads and writes), then its wall time in ms until "
        "the window is idle;\nthe growth %d / %d of the user+system medians and pair by pair\n\n",
        large, small);
    std::printf("%-48s %30s %30s %7s %14s  %s\n", "action", std::to_string(small).c_str(),
                std::to_string(large).c_str(), "growth", "pairs", "at the large size");
    for (const std::string& name : order) {
        const Series& s = series.at(name);
        const double smallCpu = MedianOf(s.small, &ActionFigure::cpu);
        const double largeCpu = MedianOf(s.large, &ActionFigure::cpu);
        std::vector<double> pairs;
        for (std::size_t i = 0; i < s.small.size() && i < s.large.size(); ++i) {
            pairs.push_back(s.large[i].cpu / std::max(s.small[i].cpu, 1e-6));
        }
        std::sort(pairs.begin(), pairs.end());
        std::printf("%-48s %30s %30s %7.2f %6.2f .. %5.2f  %s, store wall %.0f ms, %s\n",
                    name.c_str(), SideText(s.small).c_str(), SideText(s.large).c_str(),
                    largeCpu / std::max(smallCpu, 1e-6), pairs.front(), pairs.back(),
                    largeCpu <= kGoalSeconds ? "within 1 s" : "OVER 1 s",
                    MedianOf(s.large, &ActionFigure::storeWall) * 1e3, s.large.back().note.c_str());
    }
}

void PrintProcesses(const std::vector<RunFigures>& runs, int size) {
    std::vector<double> cpu;
    std::vector<double> system;
    for (const RunFigures& r : runs) {
        cpu.push_back(r.process.Total());
        system.push_back(r.process.system);
    }
    std::printf(
        "  %7d: user+system %6.2f s (system %5.2f s), wall %6.2f s, peak %5.0f MB; in the "
        "actions %6.2f s user+system, %6.2f s wall\n",
        size, Median(cpu), Median(system), MedianOf(runs, &RunFigures::processWall),
        MedianOf(runs, &RunFigures::peakBytes) / 1e6, MedianOf(runs, &RunFigures::actionsCpu),
        MedianOf(runs, &RunFigures::actionsWall));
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
    std::map<int, std::vector<RunFigures>> processes;
    for (int round = 0; round < options.rounds; ++round) {
        for (int size : {options.small, options.large}) {
            ResetProject(ProjectFolder(root, size));
            const RunFigures run =
                FiguresOf(nuvbench::RunSelf({"--child", ProjectFolder(root, size)}));
            PrintProcess(round + 1, size, run);
            processes[size].push_back(run);
            for (const ActionFigure& f : run.actions) {
                if (!series.count(f.name)) order.push_back(f.name);
                (size == options.small ? series[f.name].small : series[f.name].large).push_back(f);
            }
        }
    }
    PrintActions(order, series, options.small, options.large);
    std::printf(
        "\nthe whole process, as the system counted it when it was reaped (what /usr/bin/time "
        "reports), the median of the rounds;\nthe rest of its time went to the benchmark's own "
        "steps between the actions\n");
    for (int size : {options.small, options.large}) PrintProcesses(processes[size], size);
    if (!options.keep) std::filesystem::remove_all(root);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return RunActions(argv[2]);
        if (argc == 3 && std::strcmp(argv[1], "--reset") == 0) {
            ResetProject(argv[2]);
            return 0;
        }
        Options options;
        if (!ParseOptions(argc, argv, options)) {
            std::fprintf(stderr,
                         "usage: explorer_scaling_bench [--folder DIR] [--rounds R] "
                         "[--small N] [--large N] [--keep]\n"
                         "       explorer_scaling_bench --reset|--child PROJECT-FOLDER\n");
            return 2;
        }
        return RunParent(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
