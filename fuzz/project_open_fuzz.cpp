// Any bytes as a project's two files (the systematics up to the first NUL byte, the store after
// it), opened through nuvSetFile as the explorer opens them. A project that counts as read
// writes a store that reads back whole with as many documents and folders; one that does not
// refuses a write over its store and leaves the file as it was.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/utils.h"
#include "session_release.h"

namespace {

using nuvfuzz::Check;

struct Project {
    bool read = false;
    int documents = 0;
    int folders = 0;
};

template <typename T>
int Count(T* head) {
    int n = 0;
    for (; head; head = head->next) ++n;
    return n;
}

Project Open(const std::string& store) {
    const std::string systematics = nuvfuzz::ScratchFolder() + "template\\_7.xml";
    session* s = nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    Check(s != nullptr, "nuvSetFile gives a session");
    return {s->loaded, Count(s->documents), Count(s->baseIndices) + Count(s->subIndices)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (NUVKernel::SetMessageHook([](const char*) {}), true);
    (void)quiet;
    NUVKernel::detail::ReleaseAllSessions();
    const auto [systematics, store] = nuvfuzz::TwoFiles(nuvfuzz::Bytes(data, size));
    const std::string& folder = nuvfuzz::ScratchFolder();
    platform::WriteBinaryFile(folder + "template/_7.xml", systematics);
    platform::WriteBinaryFile(folder + "sys/12.xml", store);

    const Project first = Open(folder + "sys\\12.xml");
    if (!first.read) {
        Check(nuvWriteFile(0, nullptr, false) == -1, "a store not read whole is not written");
        Check(nuvfuzz::FileBytes(folder + "sys/12.xml") == store, "and stays as it was");
        return 0;
    }
    const std::string again = folder + "sys\\again.xml";
    Check(nuvWriteFile(0, again.c_str(), false) == 0, "a project read whole is written");
    const Project second = Open(again);
    Check(second.read, "a store the kernel wrote reads whole");
    Check(second.documents == first.documents, "with the documents read");
    Check(second.folders == first.folders, "with the folders read");
    return 0;
}
