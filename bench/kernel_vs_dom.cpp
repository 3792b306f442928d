// Reading and writing the generated project with the kernel and with a general XML library
// (pugixml's DOM, default options) side by side. Every measurement runs in a fresh process of
// its own; the two sides take turns, round after round, and the best of each side gives the
// ratio, printed with the range of the ratios of the rounds taken pair by pair.
//
// Each measurement has two figures:
// - the process, as /usr/bin/time reports it for the same command: the child's user and system
//   time as the system counted them when it was reaped (wait4), its wall time from its start
//   until it was reaped, and its peak resident set. This is a user's figure: it holds the
//   program's start (loading the libraries), the read (for a write: the read, then the write)
//   and the end of the process, which gives back all its memory.
// - the call alone (nuvSetFile or load_file, nuvWriteFile or save_file), timed inside the
//   child, with the memory one read adds to the resident set. It leaves out the start, the
//   end and, for a write, the read before it.
// Neither holds the disk's reads: the project is read from the page cache, where the generator
// and the earlier rounds left it. Nor the disk's writes of pugixml's save_file, which leaves its
// file in the page cache for the system to write later, outside the process; nuvWriteFile writes
// the store and its write copy and syncs both before it returns, within the process's figures.
//
// Fresh memory costs a page fault and the zeroing of the page, which differs much from machine
// to machine (and on a virtual machine from hour to hour). Each figure therefore comes with
// the share of its time that its process spent in the system, nearly all of it taking fresh
// pages (and, at the end of the process, giving them back), and every size with what fresh
// memory costs on the machine at that time.
//
//   kernel_vs_dom [--documents N] [--rounds R] [--folder DIR] [--million]
//
// --documents  the project's size (default 100,000 documents)
// --rounds     turns of each side (default 5)
// --folder     where the projects are generated (default the temporary folder); a folder on a
//              RAM file system keeps the disk out of the kernel's write figures
// --million    also 1,000,000 documents (needs about 4 GB), with the growth against the default
//              size: a linear read and write grow ten times
//
// Two layouts of folders: the generator's own, a folder for every 100 documents (8 base and 2
// sub-index folders per 1,000 documents), and a fixed 8,000 + 2,000 folders, which at
// 1,000,000 documents are ten times fuller. At 100,000 documents the two are one project.
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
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

#include "fresh_process.h"
#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_generator.h"

namespace {

constexpr int kDefaultDocuments = 100000;
constexpr int kMillion = 1000000;

// ---- What one child process measures ----

struct Figure {
    // The call alone, timed inside the child.
    double seconds = 0;        // wall-clock time
    double cpuSeconds = 0;     // processor time, user and system
    double addedBytes = 0;     // what it added to the resident set
    double systemSeconds = 0;  // the part of the processor time spent in the system
    // The whole child process, as /usr/bin/time reports it.
    double processSeconds = 0;        // wall-clock time from its start until it was reaped
    double processCpuSeconds = 0;     // user and system
    double processSystemSeconds = 0;  // system
    double peakBytes = 0;             // peak resident set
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

double SystemSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
}

Figure Measure(const std::function<void()>& work) {
    const long before = ResidentBytes();
    const double cpuStart = CpuSeconds();
    const double systemStart = SystemSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), CpuSeconds() - cpuStart,
            static_cast<double>(ResidentBytes() - before), SystemSeconds() - systemStart};
}

void PrintFigure(const Figure& f, int documents) {
    std::printf("%.6f %.6f %.0f %.6f %d\n", f.seconds, f.cpuSeconds, f.addedBytes, f.systemSeconds,
                documents);
}

// What taking fresh memory costs this machine now: 256 MB touched page by page, in pages of
// 4 KB (as the library's allocations get them) and in huge pages (as the kernel's pool asks
// for them). The figure's seconds are per GB; the documents field says which kind.
constexpr std::size_t kFreshBytes = std::size_t{256} << 20;

int MeasureFreshPages(bool huge) {
    void* mapped =
        ::mmap(nullptr, kFreshBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return 1;
    if (huge) ::madvise(mapped, kFreshBytes, MADV_HUGEPAGE);
    auto* bytes = static_cast<volatile char*>(mapped);
    Figure f = Measure([&] {
        for (std::size_t at = 0; at < kFreshBytes; at += 4096) bytes[at] = 1;
    });
    const double perGb = static_cast<double>(std::size_t{1} << 30) / kFreshBytes;
    f.seconds *= perGb;
    f.cpuSeconds *= perGb;
    f.systemSeconds *= perGb;
    PrintFigure(f, huge ? 1 : 0);
    return 0;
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
    if (what == "fresh-pages") return MeasureFreshPages(false);
    if (what == "fresh-huge-pages") return MeasureFreshPages(true);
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

// Starts this program as a child that measures one thing; its one line of output is the
// figure.
Figure RunInFreshProcess(const std::string& what, const std::string& folder, int documents) {
    const nuvbench::ChildRun child = nuvbench::RunSelf({"--child", what, folder});
    Figure f;
    f.processSeconds = child.WallSeconds();
    f.processCpuSeconds = child.cpu.Total();
    f.processSystemSeconds = child.cpu.system;
    f.peakBytes = static_cast<double>(child.maxResidentKilobytes) * 1024;
    int read = 0;
    if (std::sscanf(child.output.c_str(), "%lf %lf %lf %lf %d", &f.seconds, &f.cpuSeconds,
                    &f.addedBytes, &f.systemSeconds, &read) != 5) {
        throw std::runtime_error(what + " printed no figure");
    }
    if (read != documents) {
        throw std::runtime_error(what + " read " + std::to_string(read) + " of " +
                                 std::to_string(documents) + " documents");
    }
    return f;
}

using Field = double Figure::*;

// The least and the greatest of some figures.
struct Range {
    double least = 0;
    double greatest = 0;
};

Range RangeOf(const std::vector<double>& values) {
    return {*std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end())};
}

// The median of one field of some figures (of an even number, the mean of the middle two).
double Median(const std::vector<Figure>& figures, Field field) {
    std::vector<double> values;
    for (const Figure& f : figures) values.push_back(f.*field);
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// a over b of one field, of the medians and round by round.
struct Ratio {
    double median = 0;
    Range pairs;
};

Ratio RatioOf(const std::vector<Figure>& a, const std::vector<Figure>& b, Field field) {
    std::vector<double> pairs;
    for (std::size_t i = 0; i < a.size(); ++i) pairs.push_back(a[i].*field / b[i].*field);
    return {Median(a, field) / Median(b, field), RangeOf(pairs)};
}

// The fields of one of the two figures of a measurement.
struct Measures {
    const char* name;
    Field wall;
    Field cpu;
    Field system;
    Field memory;
    const char* memoryName;
};

constexpr Measures kProcess = {
    "process (as /usr/bin/time)",  &Figure::processSeconds, &Figure::processCpuSeconds,
    &Figure::processSystemSeconds, &Figure::peakBytes,      "peak",
};
constexpr Measures kCall = {
    "the call alone",       &Figure::seconds,    &Figure::cpuSeconds,
    &Figure::systemSeconds, &Figure::addedBytes, "adds",
};

// The share of each figure's wall time that its process spent in the system.
Range SystemShare(const std::vector<Figure>& figures, const Measures& m) {
    std::vector<double> shares;
    for (const Figure& f : figures) shares.push_back(f.*m.system / f.*m.wall);
    return RangeOf(shares);
}

struct Series {
    std::vector<Figure> kernel;
    std::vector<Figure> dom;
};

struct SizeResult {
    Series read;
    Series write;
    // What fresh memory cost, per GB: 4 KB pages and huge pages, once a round.
    std::vector<Figure> freshPages;
    std::vector<Figure> freshHugePages;
};

void PrintSide(const char* side, const std::vector<Figure>& figures, const Measures& m,
               bool withMemory) {
    const Range system = SystemShare(figures, m);
    std::printf("      %-14s median %8.3f s wall %8.3f s user+system", side,
                Median(figures, m.wall), Median(figures, m.cpu));
    if (withMemory) std::printf("   %s %8.1f MB", m.memoryName, Median(figures, m.memory) / 1e6);
    std::printf("   system %2.0f-%2.0f %% of wall\n", system.least * 100, system.greatest * 100);
}

void PrintRatio(const char* what, const Ratio& r) {
    std::printf("%s %.3f (pairs %.3f .. %.3f)", what, r.median, r.pairs.least, r.pairs.greatest);
}

void PrintMeasures(const Series& s, const Measures& m, const char* kernelSide, const char* domSide,
                   bool withMemory) {
    std::printf("    %s\n", m.name);
    PrintSide(kernelSide, s.kernel, m, withMemory);
    PrintSide(domSide, s.dom, m, withMemory);
    std::printf("      ratio kernel/pugixml: ");
    PrintRatio("wall", RatioOf(s.kernel, s.dom, m.wall));
    PrintRatio(", user+system", RatioOf(s.kernel, s.dom, m.cpu));
    if (withMemory) PrintRatio(", memory", RatioOf(s.kernel, s.dom, m.memory));
    std::printf("\n");
}

void PrintSeries(const char* what, const char* kernelCall, const char* domCall, const Series& s,
                 bool withMemory) {
    std::printf("  %s\n", what);
    PrintMeasures(s, kProcess, "kernel", "pugixml", true);
    PrintMeasures(s, kCall, kernelCall, domCall, withMemory);
}

void PrintFreshMemory(const SizeResult& r) {
    const Range small = RangeOf([&] {
        std::vector<double> v;
        for (const Figure& f : r.freshPages) v.push_back(f.seconds * 1000);
        return v;
    }());
    const Range huge = RangeOf([&] {
        std::vector<double> v;
        for (const Figure& f : r.freshHugePages) v.push_back(f.seconds * 1000);
        return v;
    }());
    std::printf(
        "  fresh memory on this machine: %.0f-%.0f ms per GB in pages of 4 KB, "
        "%.0f-%.0f ms per GB in huge pages\n",
        small.least, small.greatest, huge.least, huge.greatest);
}

bool KernelWritesWhatItRead(const std::string& folder) {
    std::string read;
    std::string written;
    const Paths p = ProjectPaths(folder, "kernel");
    return platform::ReadBinaryFile(p.store, read) &&
           platform::ReadBinaryFile(p.written, written) && read == written;
}

// The layouts of folders the projects are generated with.
enum class Layout {
    FolderPer100,  // the generator's own: a folder for every 100 documents
    Fixed,         // 8,000 base and 2,000 sub-index folders at any size
};

nuvbench::ProjectShape ShapeOf(int documents, Layout layout) {
    nuvbench::ProjectShape shape;
    shape.documents = documents;
    shape.baseFolders = layout == Layout::Fixed ? 8000 : documents / 100 * 8;
    shape.subFolders = layout == Layout::Fixed ? 2000 : documents / 100 * 2;
    return shape;
}

SizeResult RunSize(const std::string& root, int documents, Layout layout, int rounds) {
    const std::string folder = root + std::to_string(documents) + "/";
    const nuvbench::ProjectShape shape = ShapeOf(documents, layout);
    std::printf("%d documents in %d + %d folders: generating ...", documents, shape.baseFolders,
                shape.subFolders);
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
        result.freshPages.push_back(RunInFreshProcess("fresh-pages", folder, 0));
        result.freshHugePages.push_back(RunInFreshProcess("fresh-huge-pages", folder, 1));
    }
    PrintFreshMemory(result);
    PrintSeries("read (the systematics and the store)", "nuvSetFile", "load_file",
                result.read, true);
    PrintSeries("write (the store; the process reads the project first)", "nuvWriteFile",
                "save_file", result.write, false);
    std::printf("  the store the kernel writes is the one it read, byte for byte: %s\n",
                KernelWritesWhatItRead(folder) ? "yes" : "NO");
    std::fflush(stdout);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

void PrintGrowthOf(const char* what, const Series& small, const Series& large, bool kernel,
                   const Measures& m) {
    auto side = [kernel](const Series& s) { return kernel ? s.kernel : s.dom; };
    std::printf("  %-8s %-6s %-27s", kernel ? "kernel" : "pugixml", what, m.name);
    PrintRatio(" wall", RatioOf(side(large), side(small), m.wall));
    PrintRatio(", user+system", RatioOf(side(large), side(small), m.cpu));
    std::printf("\n");
}

void PrintGrowth(const char* layout, const SizeResult& small, const SizeResult& large) {
    std::printf("growth from %d to %d documents, %s (linear: 10)\n", kDefaultDocuments, kMillion,
                layout);
    for (bool kernel : {true, false}) {
        for (const Measures* m : {&kProcess, &kCall}) {
            PrintGrowthOf("read", small.read, large.read, kernel, *m);
            PrintGrowthOf("write", small.write, large.write, kernel, *m);
        }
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
        const SizeResult base =
            RunSize(scratch, options.documents, Layout::FolderPer100, options.rounds);
        const bool sameProject = ShapeOf(options.documents, Layout::FolderPer100).baseFolders ==
                                 ShapeOf(options.documents, Layout::Fixed).baseFolders;
        const SizeResult baseFixed =
            sameProject ? base : RunSize(scratch, options.documents, Layout::Fixed, options.rounds);
        if (options.million) {
            const bool growth = options.documents == kDefaultDocuments;
            const SizeResult large =
                RunSize(scratch, kMillion, Layout::FolderPer100, options.rounds);
            if (growth) PrintGrowth("a folder for every 100 documents", base, large);
            const SizeResult largeFixed = RunSize(scratch, kMillion, Layout::Fixed, options.rounds);
            if (growth) PrintGrowth("8,000 + 2,000 folders", baseFixed, largeFixed);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
