// Any bytes as the two stores the restore of a previous session reads (the session backup up
// to the first NUL byte, the read copy after it), with the demo's systematics: the restore
// reconciles them, and a restore that reports success leaves a store that reads back whole
// with no more documents than the read copy holds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "fuzz_check.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/utils.h"
#include "operations/progress_callback.h"
#include "operations/session_restore.h"

// The restore shows no message and ends no process once it is past its question; the target
// starts there.
namespace fw {
int ShowMessageBox(const std::string&, UINT, const std::string&) {
    nuvfuzz::Check(false, "the reconciliation asks nothing");
    return 0;
}
void EndProcess(int) {
    nuvfuzz::Check(false, "the reconciliation ends no process");
    std::abort();
}
}  // namespace fw

namespace {

using nuvfuzz::Check;

const std::string& Folder() {
    static const std::string folder = [] {
        const std::string& made = nuvfuzz::ScratchFolder();
        platform::CreateDirectories(made + "doc/00/00/00");
        platform::WriteBinaryFile(made + "template/_7.xml",
                                  nuvfuzz::FileBytes(NUV_DEMO_DIR "/template/_7.xml"));
        return made;
    }();
    return folder;
}

// Reads store as the project's store; false when a document's stored file would lie outside
// the scratch folder (the restore empties those files).
bool ReadInside(const std::string& store, int& documents) {
    const std::string systematics = Folder() + "template\\_7.xml";
    session* s = nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    documents = 0;
    for (document* d = s ? s->documents : nullptr; d; d = d->next, ++documents) {
        if (std::string(nuvGetDocumentPath(d)).find("..") != std::string::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (NUVKernel::SetMessageHook([](const char*) {}), true);
    (void)quiet;
    const auto [backup, readCopy] = nuvfuzz::TwoFiles(nuvfuzz::Bytes(data, size));
    const std::string& folder = Folder();
    const std::string store = folder + "sys\\12.xml";
    platform::WriteBinaryFile(folder + "sys/12.rcp", readCopy);
    platform::WriteBinaryFile(folder + "sys/12.xml", readCopy);
    int readCopyDocuments = 0;
    if (!ReadInside(store, readCopyDocuments)) return 0;
    // As after "Yes": the backup is the store, read as the current session.
    platform::WriteBinaryFile(folder + "sys/12.xml", backup);
    int backupDocuments = 0;
    if (!ReadInside(store, backupDocuments)) return 0;

    DummyDualCallback progress;
    if (!RestoreSessionFiles(progress).empty()) return 0;
    session* s = nuvSetFile((folder + "template\\_7.xml").c_str(), store.c_str(), false, true,
                            nullptr);
    int documents = 0;
    for (document* d = s->documents; d; d = d->next) ++documents;
    Check(s->loaded, "the restored store reads whole");
    Check(documents <= readCopyDocuments, "with documents of the read copy only");
    return 0;
}
