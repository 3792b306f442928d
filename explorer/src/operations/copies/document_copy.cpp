/*
 * Copies a stored file out of the store to a destination, and builds the copy-out folder and name
 * used when a copy is opened. Both CopyDocumentFile overloads go through CopyOut, which opens the
 * source and gives the progress lambda a copy function to call with the progress it chose. CopyOut
 * clears the last failure first, so CopyOutFailure, called right after a failed copy, reads that
 * copy's error.
 */
#include "operations/copies/document_copy.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>

#include "nuvcore/nuvcore.h"
#include "operations/adding/file_facts.h"
#include "operations/copies/copy_names.h"
#include "operations/failure_cause.h"
#include "operations/kernel_text.h"
#include "operations/progress/progress_host.h"
#include "operations/stored_files/doc_folder.h"
#include "operations/stored_files/file_copy.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/native_file.h"

namespace {

// The progress of a copy out: a window of its own, shown at once, without cancel.
void PrepareCopyProgress(DualProgressCallback& progress, std::uint64_t size) {
    progress.SetSize(size);
    progress.SetDivisor(5);
    progress.totalCount = 1;
    progress.SetText("Bestand Berekenen");
    progress.SetStepFormat("%d%% berekend", 0, 100);
    progress.SetTotalFormat("Totaal (1/1):", 0, 1);
}

std::string DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // QFile::encodeName gives the path in the local 8-bit form that the std::string paths here
    // use.
    if (!documents.isEmpty()) return QFile::encodeName(documents).toStdString();
    std::string temp = platform::TempDirectory();
    // Only a trailing '/' is dropped, and a lone "/" is kept, so "/tmp/" becomes "/tmp" and
    // CopyOutFolder makes "/tmp/NUV" without a double slash.
    if (temp.size() > 1 && temp.back() == '/') temp.pop_back();
    return temp;
}

// Opens the source, then lets withProgress(size, copy) give the copy its progress.
template <typename WithProgress>
bool CopyOut(const std::string& source, const std::string& destination, document* doc,
             WithProgress&& withProgress) {
    platform::ClearLastFailure();
    // These early returns happen before any file is opened, so the cleared failure stays cleared.
    if (destination.empty() || !doc) return false;
    std::FILE* in = platform::OpenNativeFile(SystemPathOfDocFile(source), "rb");
    if (!in) return false;
    std::setvbuf(in, nullptr, _IONBF, 0);  // read in the copy's own blocks
    // The recorded size is both the progress size and the copy's limit, so no more than that is
    // read from the source.
    const std::uint64_t size = ByteCountFromText(nuvGetDocumentFileSize(doc));
    const bool copied = withProgress(size, [&](IDualProgressCallBack& progress) {
        return CopyIntoPlainFile(in, destination, progress, {.limit = size});
    });
    // The source is closed whether or not the copy succeeded.
    std::fclose(in);
    return copied;
}

}  // namespace

bool CopyDocumentFile(const std::string& source, const std::string& destination, document* doc) {
    return CopyOut(source, destination, doc, [](std::uint64_t size, auto&& copy) {
        // The locals are destroyed in reverse order: the running scope ends first, and then the
        // display is freed.
        const std::unique_ptr<DualProgressCallback> progress = NewProgressDisplay();
        RunningProgressScope running(progress.get());
        PrepareCopyProgress(*progress, size);
        return copy(*progress);
    });
}

bool CopyDocumentFile(const std::string& source, const std::string& destination, document* doc,
                      IDualProgressCallBack& progress) {
    return CopyOut(source, destination, doc, [&progress](std::uint64_t size, auto&& copy) {
        progress.SetSize(size);
        return copy(progress);
    });
}

int CopyOutFailure(const std::string& source) {
    const std::string path = SystemPathOfDocFile(source);
    if (path.empty()) return kCauseDocFolderUnusable;
    // An existing stored file means the copy itself failed, so the error it kept is returned;
    // otherwise the file is missing.
    return platform::NativeFileExists(path) ? platform::LastFailure() : kCauseStoredFileMissing;
}

std::string CopyOutFolder() {
    const std::string base = DocumentsFolder();
    const std::string folder = base + "/NUV";
    // Each mkdir's result is ignored, because a folder that already exists is left as it is; the
    // parent is made first so that the child can be made.
    QDir().mkdir(QFile::decodeName(base.c_str()));
    QDir().mkdir(QFile::decodeName(folder.c_str()));
    return folder;
}

std::string CopyOutName(document* doc) {
    // Unlike CopyName, the '.' is added even with an empty extension, so "notes" becomes "notes.".
    return FileSystemName(Text(nuvGetDocumentFileName(doc)) + "." + Text(nuvGetDocumentFileExtension(doc)));
}
