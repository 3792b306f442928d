// Reading and writing the generated project with the kernel and with a general XML library
// (pugixml's DOM, default options) side by side. Every measurement runs in a fresh process of
// its own; the two sides take turns, round after round, and the best of each side gives the
// ratio. Memory is what one read adds to the resident set of its process.
//
//   kernel_vs_dom [--documents N] [--rounds R] [--folder DIR] [--million]
//
// --documents  the project's size (default 100,000 documents)
// --rounds     turns of each side (default 5)
// --folder     where the projects are generated (default the temporary folder); a folder on a
//              RAM file system keeps the disk out of the write figures. On a disk they differ
//              in kind: nuvWriteFile writes the store and its write copy and syncs both to the
//              disk before it returns, pugixml's save_file writes one file and leaves it in
//              the page cache.
// --million    also 1,000,000 documents (needs about 4 GB), with the growth against the default
//              size: a linear read and write grow ten times
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_generator.h"

extern char** environ;

namespace {

constexpr int kDefaultDocuments = 100000;
constexpr int kMillion = 1000000;

// ---- What one child process measures ----

struct Figure {
    double seconds = 0;     // wall-clock time
    double cpuSeconds = 0;  // the process's processor time, user and system
    double addedBytes = 0;
};

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Figure Measure(const std::function<void()>& work) {
    const long before = ResidentBytes();
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), CpuSeconds() - cpuStart,
            static_cast<double>(ResidentBytes() - before)};
}

void PrintFigure(const Figure& f, int documents) {
    std::printf("%.6f %.6f %.0f %d\n", f.seconds, f.cpuSeconds, f.addedBytes, documents);
}

struct Paths {
    std::string systematics;
    std::string store;
    std::string written;
};

Paths ProjectPaths(const std::string& folder, const std::string& side) {
    return {folder + "template/_7.xml", folder + "sys/12.xml", folder + "written-" + side + ".xml"};
}

void ReadWithKernel(const Paths& p) {
    nuvSetFile(p.systematics.c_str(), p.store.c_str(), false, true, nullptr);
}

void ReadWithDom(const Paths& p, pugi::xml_document& systematics, pugi::xml_document& store) {
    if (!systematics.load_file(p.systematics.c_str()) || !store.load_file(p.store.c_str())) {
        throw std::runtime_error("pugixml cannot parse the project");
    }
}

// Runs one measurement; prints its figure and the number of documents read.
int RunChild(const std::string& what, const std::string& folder) {
    if (what.find("kernel") != std::string::npos) {
        const Paths p = ProjectPaths(folder, "kernel");
        Figure f;
        if (what == "read-kernel") {
            f = Measure([&] { ReadWithKernel(p); });
        } else {
            ReadWithKernel(p);
            std::filesystem::remove(p.written);
            f = Measure([&] {
                if (nuvWriteFile(0, p.written.c_str(), false) != 0) {
                    throw std::runtime_error("nuvWriteFile failed");
                }
            });
        }
        PrintFigure(f, nuvGetNoDocuments());
        return 0;
    }
    const Paths p = ProjectPaths(folder, "dom");
    pugi::xml_document systematics;
    pugi::xml_document store;
    Figure f;
    if (what == "read-dom") {
        f = Measure([&] { ReadWithDom(p, systematics, store); });
    } else {
        ReadWithDom(p, systematics, store);
        std::filesystem::remove(p.written);
        f = Measure([&] {
            if (!store.save_file(p.written.c_str())) throw std::runtime_error("save failed");
        });
    }
    int documents = 0;
    for (pugi::xml_node n : store.document_element().children()) {
        std::string name = n.name();
        if (name == "Brief" || name == "Nota") ++documents;
    }
    PrintFigure(f, documents);
    return 0;
}

// ---- The parent: the projects, the turns, the ratios ----

std::string SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// Starts this program as a child that measures one thing; its one line of output is the
// figure.
Figure RunInFreshProcess(const std::string& what, const std::string& folder, int documents) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string self = SelfPath();
    std::vector<std::string> args = {self, "--child", what, folder};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char chunk[256];
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) output.append(chunk, n);
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error(what + " did not finish");
    }
    Figure f;
    int read = 0;
    if (std::sscanf(output.c_str(), "%lf %lf %lf %d", &f.seconds, &f.cpuSeconds, &f.addedBytes,
                    &read) != 4) {
        throw std::runtime_error(what + " printed no figure");
    }
    if (read != documents) {
        throw std::runtime_error(what + " read " + std::to_string(read) + " of " +
                                 std::to_string(documents) + " documents");
    }
    return f;
}

struct Series {
    std::vector<Figure> kernel;
    std::vector<Figure> dom;

    // The best (least) value of one field on one side.
    static double Best(const std::vector<Figure>& figures, double Figure::*field) {
        double best = figures.front().*field;
        for (const Figure& f : figures) best = std::min(best, f.*field);
        return best;
    }
    double Ratio(double Figure::*field) const { return Best(kernel, field) / Best(dom, field); }
    // The wall-time ratios of the rounds, kernel over library, each pair taken in one turn,
    // least first.
    std::vector<double> PairRatios() const {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < kernel.size(); ++i) {
            ratios.push_back(kernel[i].seconds / dom[i].seconds);
        }
        std::sort(ratios.begin(), ratios.end());
        return ratios;
    }
};

struct SizeResult {
    Series read;
    Series write;
};

void PrintSide(const char* call, const std::vector<Figure>& figures, bool withMemory) {
    std::printf("    %-14s best %8.3f s wall %8.3f s processor", call,
                Series::Best(figures, &Figure::seconds), Series::Best(figures, &Figure::cpuSeconds));
    if (withMemory) std::printf("   adds %8.1f MB", Series::Best(figures, &Figure::addedBytes) / 1e6);
    std::printf("\n");
}

void PrintSeries(const char* what, const char* kernelCall, const char* domCall, const Series& s,
                 bool withMemory) {
    std::printf("  %s\n", what);
    PrintSide(kernelCall, s.kernel, withMemory);
    PrintSide(domCall, s.dom, withMemory);
    const std::vector<double> pairs = s.PairRatios();
    std::printf("    ratio kernel/pugixml: wall %.3f (pair by pair %.3f .. %.3f), processor %.3f",
                s.Ratio(&Figure::seconds), pairs.front(), pairs.back(),
                s.Ratio(&Figure::cpuSeconds));
    if (withMemory) std::printf(", memory %.3f", s.Ratio(&Figure::addedBytes));
    std::printf("\n");
}

bool KernelWritesWhatItRead(const std::string& folder) {
    std::string read;
    std::string written;
    const Paths p = ProjectPaths(folder, "kernel");
    return platform::ReadBinaryFile(p.store, read) &&
           platform::ReadBinaryFile(p.written, written) && read == written;
}

SizeResult RunSize(const std::string& root, int documents, int rounds) {
    const std::string folder = root + std::to_string(documents) + "/";
    nuvbench::ProjectShape shape;
    shape.documents = documents;
    shape.baseFolders = documents / 100 * 8;
    shape.subFolders = documents / 100 * 2;
    std::printf("%d documents: generating ...", documents);
    std::fflush(stdout);
    const nuvbench::GeneratedProject project = nuvbench::GenerateProject(folder, shape);
    std::printf(" store of %.1f MB, %d rounds\n", project.storeBytes / 1e6, rounds);
    std::fflush(stdout);

    SizeResult result;
    for (int round = 0; round < rounds; ++round) {
        // The sides take turns, each read and each write in a process of its own.
        result.read.kernel.push_back(RunInFreshProcess("read-kernel", folder, documents));
        result.read.dom.push_back(RunInFreshProcess("read-dom", folder, documents));
        result.write.kernel.push_back(RunInFreshProcess("write-kernel", folder, documents));
        result.write.dom.push_back(RunInFreshProcess("write-dom", folder, documents));
    }
    PrintSeries("read (the systematics and the store)", "nuvSetFile", "load_file",
                result.read, true);
    PrintSeries("write (the store)", "nuvWriteFile", "save_file", result.write, false);
    std::printf("  the store the kernel writes is the one it read, byte for byte: %s\n",
                KernelWritesWhatItRead(folder) ? "yes" : "NO");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

void PrintGrowth(const SizeResult& small, const SizeResult& large) {
    std::printf("growth from %d to %d documents (linear: 10)\n", kDefaultDocuments, kMillion);
    for (bool kernel : {true, false}) {
        auto growth = [&](const Series& smallSeries, const Series& largeSeries,
                          double Figure::*field) {
            return Series::Best(kernel ? largeSeries.kernel : largeSeries.dom, field) /
                   Series::Best(kernel ? smallSeries.kernel : smallSeries.dom, field);
        };
        std::printf("  %-8s read wall %.2f, read processor %.2f, read memory %.2f, "
                    "write wall %.2f, write processor %.2f\n",
                    kernel ? "kernel" : "pugixml", growth(small.read, large.read, &Figure::seconds),
                    growth(small.read, large.read, &Figure::cpuSeconds),
                    growth(small.read, large.read, &Figure::addedBytes),
                    growth(small.write, large.write, &Figure::seconds),
                    growth(small.write, large.write, &Figure::cpuSeconds));
    }
}

struct Options {
    int documents = kDefaultDocuments;
    int rounds = 5;
    std::string folder;
    bool million = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--documents" && hasValue) {
            o.documents = std::atoi(argv[++i]);
        } else if (arg == "--rounds" && hasValue) {
            o.rounds = std::atoi(argv[++i]);
        } else if (arg == "--folder" && hasValue) {
            o.folder = argv[++i];
        } else if (arg == "--million") {
            o.million = true;
        } else {
            return false;
        }
    }
    return o.documents > 0 && o.rounds > 0;
}

std::string MakeScratchFolder(const std::string& parent) {
    std::string base = parent.empty() ? platform::TempDirectory() : parent;
    if (base.back() != '/') base += '/';
    std::string pattern = base + "nuvbench-dom-XXXXXX";
    if (!mkdtemp(pattern.data())) return std::string();
    return pattern + "/";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        try {
            return RunChild(argv[2], argv[3]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: kernel_vs_dom [--documents N] [--rounds R] [--folder DIR] "
                     "[--million]\n");
        return 2;
    }
    const std::string scratch = MakeScratchFolder(options.folder);
    // The marker NEW in the working directory selects the eight-digit numbering of the
    // generated ids; the children inherit the working directory.
    if (scratch.empty() || !platform::SetCurrentDirectory(scratch) ||
        !platform::WriteBinaryFile(scratch + "NEW", "")) {
        std::fprintf(stderr, "cannot prepare the scratch folder\n");
        return 1;
    }
    int status = 0;
    try {
        const SizeResult base = RunSize(scratch, options.documents, options.rounds);
        if (options.million) {
            const SizeResult large = RunSize(scratch, kMillion, options.rounds);
            if (options.documents == kDefaultDocuments) PrintGrowth(base, large);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
