// Saving copies of a whole project against copying its stored files with cp, each as a process
// of its own, to be timed from outside (farm-bench). Make the project once, then compare a
// save of every document into a fresh folder with cp of the project's doc folder, both after
// the same read of the project:
//
//   save_copies_vs_cp_bench make /tmp/p 10000 2000
//   farm-bench -n 10 --vs "sh -c 'rm -rf /tmp/c && exec save_copies_vs_cp_bench cp /tmp/p /tmp/c'"
//       -- sh -c 'rm -rf /tmp/s /tmp/p/saveinfo.* && mkdir /tmp/s &&
//                 exec save_copies_vs_cp_bench save /tmp/p /tmp/s'
//
// "save" reads the project and saves every document as a selection save does: the copies, the
// local log beside them and the project's saved-files logs, the one sync at the end; it prints
// how long the job alone took. Removing the project's logs first makes each run the first save
// of the project. "cp" reads the project the same way, then runs cp -r of its doc folder.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/project/project_state.h"
#include "operations/saving/save_copies.h"
#include "project_generator.h"

namespace {

struct QuietBar : SaveJobBar {
    void SetPosition(int) override {}
    void Pump() override {}
};

int Make(const std::string& folder, int documents, int bytes) {
    nuvbench::ProjectShape shape;
    shape.documents = documents;
    shape.baseFolders = documents / 10;
    shape.subFolders = documents / 50;
    shape.storedFileBytes = bytes;
    nuvbench::GenerateProject(folder + "/", shape);
    return 0;
}

bool Read(const std::string& folder) {
    const std::string systematics = folder + "/template/_7.xml";
    const std::string store = folder + "/sys/12.xml";
    return nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr) != nullptr;
}

int Copy(const std::string& folder, const std::string& target) {
    if (!Read(folder)) return 1;
    const std::string from = folder + "/doc";
    const char* arguments[] = {"cp", "-r", from.c_str(), target.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        return 1;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int Save(const std::string& folder, const std::string& target) {
    if (!Read(folder)) return 1;
    saveInfoPath = folder + "/saveinfo.xml";
    std::vector<document*> docs;
    NUVKernel::GetFilteredDocuments(docs);
    const auto start = std::chrono::steady_clock::now();
    QuietBar bar;
    SaveJob job(bar);
    job.SaveSelection(docs, target + "/keuze");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%zu documents saved in %.3f s, %zu not saved\n", docs.size(), took.count(),
                job.NotSaved().size());
    return job.NotSaved().empty() && job.Problems().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "make") {
        return Make(args[1], args.size() > 2 ? std::atoi(args[2].c_str()) : 10000,
                    args.size() > 3 ? std::atoi(args[3].c_str()) : 2000);
    }
    if (args.size() == 3 && args[0] == "save") return Save(args[1], args[2]);
    if (args.size() == 3 && args[0] == "cp") return Copy(args[1], args[2]);
    std::fprintf(
        stderr,
        "usage: %s make FOLDER [DOCUMENTS] [BYTES] | save FOLDER TARGET | cp FOLDER TARGET\n",
        argv[0]);
    return 2;
}
