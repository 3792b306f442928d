// The project export ("Export NUV" after its target was chosen) against cp -a of the same
// project's doc folder, each run in a fresh process of its own, the sides taking turns round
// after round; the medians of each side and the ratios of the medians, with the range of the
// ratios of the rounds taken pair by pair.
//
//   export_vs_cp_bench [--documents N] [--bytes B] [--rounds R] [--folder DIR] [--project DIR]
//
// --documents  the generated project's size (default 100,000 documents, each with a stored file)
// --bytes      the size of each stored file (default 16, as in the scaling benchmark's projects)
// --rounds     turns of each side (default 3)
// --folder     where the project is generated and the copies are made (default a scratch folder
//              under the temporary folder); the copies are removed after each run
// --project    an existing project to export instead of a generated one; it is only read (no
//              read copy is made), so a shared project may be used as it is
//
// The sides:
// - export: the process reads the project as the explorer does (without the session backup and
//   the read copy), then exports it under the explorer's progress window (offscreen): the
//   program and template files, the store and its write copy, every stored file, the sync of
//   the whole export and its rename to the target's name.
// - cp -a: the process is cp -a of the project's doc folder, the stored files and the record of
//   conversions beside them, which leaves what it wrote in the page cache for the system to
//   write later.
// - cp -a + sync: the same cp -a, then a sync of the file system that holds the copy, as the
//   export syncs its own before it takes the target's name.
// Each side's figure is the process as /usr/bin/time reports it: the user and system time the
// system counted for it when it was reaped (wait4, cp's own included), its wall time from its
// start until it was reaped. The export's process also prints its parts, timed inside: the
// read of the project, the store's write, the copy of the stored files, and the rest (the
// sync and the rename), each with its wall and its user and system time.
//
// Left out: the disk's reads (the project is read before every run, so that each finds it in
// the page cache; what a run still read from the disk is shown beside its figure), the writes that
// cp -a leaves in the page cache (they are written after its process has ended: the side "cp -a +
// sync" holds them), and the removal of each copy, which happens between the runs, followed by a
// sync, so that no run writes back what another left.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/progress_dlg.h"
#include "fresh_process.h"
#include "nuvcore/nuvcore.h"
#include "operations/progress/progress_host.h"
#include "operations/saving/project_export.h"
#include "platform/native_file.h"
#include "project_generator.h"
#include "res/resource.h"
#include "scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// ---- One part of a run, timed inside the child ----

struct Part {
    double wall = 0;
    nuvbench::CpuTimes cpu;
};

class PartClock {
public:
    PartClock() { Restart(); }
    void Restart() {
        m_wall = nuvbench::MonotonicNanoseconds();
        m_cpu = nuvbench::ProcessCpuTimes();
    }
    // The part since the last restart, and the clock restarted.
    Part Lap() {
        const std::int64_t wall = nuvbench::MonotonicNanoseconds();
        const nuvbench::CpuTimes cpu = nuvbench::ProcessCpuTimes();
        const Part part{static_cast<double>(wall - m_wall) * 1e-9, cpu - m_cpu};
        m_wall = wall;
        m_cpu = cpu;
        return part;
    }

private:
    std::int64_t m_wall = 0;
    nuvbench::CpuTimes m_cpu;
};

void PrintPart(const Part& part) {
    std::printf("%.6f %.6f %.6f\n", part.wall, part.cpu.user, part.cpu.system);
}

// The parts of an export: marked by what the export shows in its progress window, which
// goes on to the window itself. The copy of the stored files begins when the lower bar gets
// their number and ends when it reaches it.
class MarkingWindow : public ProgressWindow {
public:
    explicit MarkingWindow(std::unique_ptr<ProgressWindow> shown, std::vector<Part>& parts,
                           PartClock& clock)
        : m_shown(std::move(shown)), m_parts(parts), m_clock(clock) {}

    void SetCaption(const std::string& text) override { m_shown->SetCaption(text); }
    void SetTaskText(const std::string& text) override { m_shown->SetTaskText(text); }
    void SetStepLabel(const std::string& text) override { m_shown->SetStepLabel(text); }
    void SetStepRange(int low, int high) override { m_shown->SetStepRange(low, high); }
    void GetStepRange(int& low, int& high) const override { m_shown->GetStepRange(low, high); }
    void SetStepPosition(int position) override { m_shown->SetStepPosition(position); }
    void SetTotalLabel(const std::string& text) override { m_shown->SetTotalLabel(text); }
    void SetTotalRange(int low, int high) override {
        m_shown->SetTotalRange(low, high);
        if (m_parts.size() == 0 && high > low) {
            m_parts.push_back(m_clock.Lap());  // the store's write, and what came before it
            m_total = high;
        }
    }
    void SetTotalPosition(int position) override {
        m_shown->SetTotalPosition(position);
        Reached(position);
    }
    void StepTotal() override {
        m_shown->StepTotal();
        Reached(++m_position);
    }
    void Repaint() override { m_shown->Repaint(); }
    void ShowCancelButton() override { m_shown->ShowCancelButton(); }
    void HideCancelButton() override { m_shown->HideCancelButton(); }
    void SetCancelled(bool cancelled) override { m_shown->SetCancelled(cancelled); }
    bool IsCancelled() const override { return m_shown->IsCancelled(); }
    void ShowBusy(const std::string& text) override { m_shown->ShowBusy(text); }

private:
    void Reached(int position) {
        m_position = position;
        if (m_parts.size() == 1 && position >= m_total) m_parts.push_back(m_clock.Lap());
    }

    std::unique_ptr<ProgressWindow> m_shown;
    std::vector<Part>& m_parts;
    PartClock& m_clock;
    int m_total = 0;
    int m_position = 0;
};

// Reads the project, exports it to target and prints the parts: the read, the store's write,
// the stored files, the rest.
int Export(const std::string& project, const std::string& target) {
    if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "export_vs_cp_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    RegisterNuvResources();
    PartClock clock;
    const std::string systematics = project + "template/_7.xml";
    const std::string store = project + "sys/12.xml";
    if (!nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr)) return 1;
    const Part read = clock.Lap();
    std::vector<Part> parts;
    ExportOutcome outcome;
    {
        // As the explorer's command does.
        DualProgressCallback progress(
            std::make_unique<MarkingWindow>(std::make_unique<ProgressDlg>(nullptr), parts, clock));
        RunningProgressScope running(&progress);
        outcome = ExportProjectTo(target, progress);
    }
    parts.push_back(clock.Lap());
    if (!outcome.failed.empty() || !outcome.missing.empty() || !outcome.unreadable.empty()) {
        std::fprintf(stderr, "the export failed: %s\n", outcome.failed.c_str());
        return 1;
    }
    if (parts.size() != 3) {
        std::fprintf(stderr, "the export showed no count of its stored files\n");
        return 1;
    }
    PrintPart(read);
    for (const Part& part : parts) PrintPart(part);
    return 0;
}

int RunCp(const std::string& project, const std::string& target) {
    const std::string doc = project + "doc";
    const char* arguments[] = {"cp", "-a", doc.c_str(), target.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
        return 1;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int CpAndSync(const std::string& project, const std::string& target) {
    if (RunCp(project, target) != 0) return 1;
    return platform::SyncNativeFileSystem(target) ? 0 : 1;
}

// ---- The parent ----

struct Run {
    double wall = 0;
    double cpu = 0;
    double mbRead = 0;        // from the disk
    std::vector<Part> parts;  // the export's: read, store, stored files, rest
};

std::vector<Part> PartsOf(const std::string& output) {
    std::vector<Part> parts;
    const char* at = output.c_str();
    Part part;
    int used = 0;
    while (std::sscanf(at, "%lf %lf %lf\n%n", &part.wall, &part.cpu.user, &part.cpu.system,
                       &used) == 3) {
        parts.push_back(part);
        at += used;
    }
    return parts;
}

// Reads every file of the project once, so that each run finds it in the page cache; answers
// the number of files in its doc folder.
std::size_t ReadOnce(const std::string& project) {
    std::size_t files = 0;
    std::vector<char> buffer(1 << 16);
    for (const auto& entry : fs::recursive_directory_iterator(project)) {
        if (!entry.is_regular_file()) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        while (fd >= 0 && ::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
        files += entry.path().string().starts_with(project + "doc/") ? 1 : 0;
    }
    return files;
}

// Removes what a run left at target and puts the file system on the disk, so that the next
// run starts with nothing of another's to write back.
void Clear(const std::string& target) {
    std::error_code ignored;
    fs::remove_all(target, ignored);
    platform::SyncNativeFileSystem(fs::path(target).parent_path().string());
}

Run RunSide(const std::string& side, const std::string& project, const std::string& target) {
    Clear(target);
    ReadOnce(project);
    const nuvbench::ChildRun child = nuvbench::RunSelf({"--child", side, project, target});
    Run run{child.WallSeconds(), child.cpu.Total(), static_cast<double>(child.inputBlocks) / 2048,
            PartsOf(child.output)};
    Clear(target);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Field>
double MedianOf(const std::vector<Run>& runs, Field field) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(field(run));
    return Median(values);
}

void PrintSide(const char* name, const std::vector<Run>& runs) {
    std::printf("  %-34s median %8.2f s wall %8.2f s user+system %8.1f MB read from the disk\n",
                name, MedianOf(runs, [](const Run& r) { return r.wall; }),
                MedianOf(runs, [](const Run& r) { return r.cpu; }),
                MedianOf(runs, [](const Run& r) { return r.mbRead; }));
}

void PrintParts(const std::vector<Run>& runs) {
    const char* names[] = {"read of the project", "store's write (and the files before)",
                           "stored files", "sync and rename"};
    for (std::size_t i = 0; i < 4; ++i) {
        std::printf("    %-32s median %8.2f s wall %8.2f s user+system\n", names[i],
                    MedianOf(runs, [i](const Run& r) { return r.parts[i].wall; }),
                    MedianOf(runs, [i](const Run& r) { return r.parts[i].cpu.Total(); }));
    }
}

using Figure = double (*)(const Run&);

double Wall(const Run& r) {
    return r.wall;
}
double Cpu(const Run& r) {
    return r.cpu;
}
double FilesWall(const Run& r) {
    return r.parts[2].wall;
}
double FilesCpu(const Run& r) {
    return r.parts[2].cpu.Total();
}
double FilesAndSyncWall(const Run& r) {
    return r.parts[2].wall + r.parts[3].wall;
}
double FilesAndSyncCpu(const Run& r) {
    return r.parts[2].cpu.Total() + r.parts[3].cpu.Total();
}

// a's figure over b's, of the medians and round by round.
void PrintRatio(const char* name, const std::vector<Run>& a, Figure ofA, const std::vector<Run>& b,
                Figure ofB) {
    std::vector<double> pairs;
    for (std::size_t i = 0; i < a.size(); ++i) pairs.push_back(ofA(a[i]) / ofB(b[i]));
    std::printf("%s %.2f (pairs %.2f .. %.2f)", name, MedianOf(a, ofA) / MedianOf(b, ofB),
                *std::min_element(pairs.begin(), pairs.end()),
                *std::max_element(pairs.begin(), pairs.end()));
}

void PrintRatios(const char* what, const std::vector<Run>& a, Figure wallOfA, Figure cpuOfA,
                 const std::vector<Run>& b) {
    std::printf("  %s: ", what);
    PrintRatio("wall", a, wallOfA, b, Wall);
    PrintRatio(", user+system", a, cpuOfA, b, Cpu);
    std::printf("\n");
}

struct Options {
    int documents = 100000;
    int bytes = 16;
    int rounds = 3;
    std::string folder;
    std::string project;
};

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string PrepareProject(const Options& options, const std::string& folder) {
    if (!options.project.empty()) return WithSlash(options.project);
    nuvbench::ProjectShape shape;
    shape.documents = options.documents;
    shape.baseFolders = options.documents / 100 * 8;
    shape.subFolders = options.documents / 100 * 2;
    shape.storedFileBytes = options.bytes;
    std::printf("%d documents with stored files of %d bytes: generating ...", options.documents,
                options.bytes);
    std::fflush(stdout);
    const nuvbench::GeneratedProject project =
        nuvbench::GenerateProject(folder + "project/", shape);
    std::printf(" store of %.1f MB\n", static_cast<double>(project.storeBytes) / 1e6);
    return project.folder;
}

int Compare(const Options& options) {
    const std::string folder =
        options.folder.empty() ? nuvbench::ScratchFolder("export") : WithSlash(options.folder);
    const std::string project = PrepareProject(options, folder);
    const std::size_t files = ReadOnce(project);
    std::printf("exporting %s (%zu files in doc) to %s, %d rounds\n", project.c_str(), files,
                folder.c_str(), options.rounds);
    std::fflush(stdout);
    const std::string target = folder + "copy";
    std::vector<Run> exports, copies, synced;
    for (int round = 0; round < options.rounds; ++round) {
        exports.push_back(RunSide("export", project, target));
        copies.push_back(RunSide("cp", project, target));
        synced.push_back(RunSide("cp-sync", project, target));
        std::printf("  round %d: export %.2f s, cp -a %.2f s, cp -a + sync %.2f s wall\n",
                    round + 1, exports.back().wall, copies.back().wall, synced.back().wall);
        std::fflush(stdout);
    }
    std::printf("the process, as /usr/bin/time counts it:\n");
    PrintSide("export", exports);
    PrintParts(exports);
    PrintSide("cp -a", copies);
    PrintSide("cp -a + sync", synced);
    std::printf("ratios:\n");
    PrintRatios("the export's stored files / cp -a", exports, FilesWall, FilesCpu, copies);
    PrintRatios("the export's stored files, sync and rename / cp -a + sync", exports,
                FilesAndSyncWall, FilesAndSyncCpu, synced);
    PrintRatios("the whole export's process / cp -a + sync", exports, Wall, Cpu, synced);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "--child") {
            if (args[1] == "export") return Export(args[2], args[3]);
            if (args[1] == "cp") return RunCp(args[2], args[3]);
            if (args[1] == "cp-sync") return CpAndSync(args[2], args[3]);
            return 2;
        }
        Options options;
        for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
            if (args[i] == "--documents")
                options.documents = std::atoi(args[i + 1].c_str());
            else if (args[i] == "--bytes")
                options.bytes = std::atoi(args[i + 1].c_str());
            else if (args[i] == "--rounds")
                options.rounds = std::max(1, std::atoi(args[i + 1].c_str()));
            else if (args[i] == "--folder")
                options.folder = args[i + 1];
            else if (args[i] == "--project")
                options.project = args[i + 1];
            else
                throw std::runtime_error("unknown option " + args[i]);
        }
        if (args.size() % 2) throw std::runtime_error("an option without its value");
        return Compare(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::fprintf(stderr,
                     "usage: %s [--documents N] [--bytes B] [--rounds R] [--folder DIR] "
                     "[--project DIR]\n",
                     argv[0]);
        return 1;
    }
}
