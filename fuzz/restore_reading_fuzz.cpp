// Any bytes as the two stores the restore of a previous session reads (the session backup up
// to the first NUL byte, the read copy after it), beside the demo's whole store and its write
// copy, with the demo's systematics; the restore question is answered Yes. No file that read
// whole is replaced by one that does not, no stored file is emptied unless both the backup and
// the read copy read whole, and a restore of two whole files leaves a store that reads back
// whole with only documents found in both; the store it replaced is kept beside it and told.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "fuzz_check.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/utils.h"
#include "operations/opening/session_restore.h"
#include "operations/progress/progress_callback.h"
#include "session_release.h"

namespace {

int messagesShown = 0;

}  // namespace

// The question is answered Yes; what the restore then tells is counted.
namespace fw {
int ShowMessageBox(const std::string&, UINT type, const std::string&) {
    ++messagesShown;
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}
void EndProcess(int) {
    nuvfuzz::Check(false, "the restore ends no process while there is a backup");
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

struct StoreRead {
    bool whole = false;
    bool inside = true;  // every stored file lies inside the scratch folder
    int documents = 0;
    std::set<std::string> storedFiles;
};

StoreRead Read(const std::string& store) {
    const std::string systematics = Folder() + "template\\_7.xml";
    const session* s = nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    StoreRead read;
    read.whole = s && s->loaded;
    for (document* d = s ? s->documents : nullptr; d; d = d->next, ++read.documents) {
        const std::string path = nuvGetDocumentPath(d);
        read.inside &= path.find("..") == std::string::npos;
        read.storedFiles.insert(path);
    }
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (NUVKernel::SetMessageHook([](const char*) {}), true);
    (void)quiet;
    NUVKernel::detail::ReleaseAllSessions();
    const auto [backupBytes, readCopyBytes] = nuvfuzz::TwoFiles(nuvfuzz::Bytes(data, size));
    const std::string& folder = Folder();
    const std::string store = folder + "sys\\12.xml";
    const std::string writeCopy = folder + "sys\\12.cpy";
    const std::string backup = store + "~";
    static const std::string demoStore = nuvfuzz::FileBytes(NUV_DEMO_DIR "/sys/12.xml");
    platform::WriteBinaryFile(store, demoStore);
    platform::WriteBinaryFile(writeCopy, demoStore);
    platform::WriteBinaryFile(backup, backupBytes);
    platform::WriteBinaryFile(folder + "sys\\12.rcp", readCopyBytes);

    const StoreRead backupRead = Read(backup);
    const StoreRead readCopyRead = Read(folder + "sys\\12.rcp");
    // The restore empties stored files that the two stores name.
    if (!backupRead.inside || !readCopyRead.inside) return 0;
    std::set<std::string> storedFiles = backupRead.storedFiles;
    storedFiles.insert(readCopyRead.storedFiles.begin(), readCopyRead.storedFiles.end());
    std::set<std::string> written;
    for (const std::string& path : storedFiles) {
        if (platform::WriteBinaryFile(path, "inhoud")) written.insert(path);
    }
    struct Before {
        std::string path;
        std::string bytes;
        bool whole;
    };
    const Before before[] = {{store, demoStore, true},
                             {writeCopy, demoStore, true},
                             {backup, backupBytes, backupRead.whole}};

    messagesShown = 0;
    session* ownSession = nullptr;
    DummyDualCallback progress;
    AskRestorePreviousSession(folder, ownSession, progress);

    const bool bothWhole = backupRead.whole && readCopyRead.whole;
    for (const Before& file : before) {
        Check(!file.whole || nuvfuzz::FileBytes(file.path) == file.bytes || Read(file.path).whole,
              "no file that read whole is replaced by one that does not");
    }
    for (const std::string& path : written) {
        Check(bothWhole || nuvfuzz::FileBytes(path) == "inhoud",
              "no stored file is emptied unless both the backup and the read copy read whole");
    }
    // The question, then where the store it replaced is kept (the demo's, which the backup is
    // not), or why the restore stopped.
    Check(messagesShown == 2,
          "a restore tells once where the store it replaced is, or why it stopped");
    if (bothWhole) {
        const StoreRead restored = Read(store);
        Check(restored.whole, "the restored store reads whole");
        Check(restored.documents <= readCopyRead.documents &&
                  restored.documents <= backupRead.documents,
              "with documents found in both the backup and the read copy only");
    }
    // The stores the restores kept stay no longer than their input.
    for (const auto& entry : std::filesystem::directory_iterator(folder + "sys")) {
        if (entry.path().filename().string().rfind("12.ander-programma-", 0) == 0) {
            std::filesystem::remove(entry.path());
        }
    }
    return 0;
}
