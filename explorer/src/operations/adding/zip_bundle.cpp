#include "operations/adding/zip_bundle.h"

#include <optional>
#include <vector>

#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/file_checksum.h"
#include "operations/adding/zip_writer.h"
#include "operations/kernel_text.h"
#include "operations/progress/progress_host.h"
#include "operations/stored_files/store_copy.h"
#include "platform/failure.h"
#include "platform/native_file.h"

namespace {

// The current progress as the bundle's build reports to it, deaf to a cancel: the bundle's
// document was confirmed in its form, so a cancel of the batch stops further files from
// joining it, never the storing of those collected. Its cancel button is hidden meanwhile.
class UncancellableProgress final : public IDualProgressCallBack {
public:
    explicit UncancellableProgress(IDualProgressCallBack& shown) : m_shown(shown) {}
    void SetTitle(const char* text) override { m_shown.SetTitle(text); }
    void SetText(const char* text) override { m_shown.SetText(text); }
    void SetStepFormat(const char* format, int start, int end) override {
        m_shown.SetStepFormat(format, start, end);
    }
    void Step() override { m_shown.Step(); }
    void Progress(std::uint64_t position) override { m_shown.Progress(position); }
    void SetTotalFormat(const char* format, int current, int total) override {
        m_shown.SetTotalFormat(format, current, total);
    }
    void StepTotal() override { m_shown.StepTotal(); }
    void Pump() override { m_shown.Pump(); }
    void SetSize(std::uint64_t size) override { m_shown.SetSize(size); }
    void Show() override { m_shown.Show(); }
    void Cancel() override {}
    bool IsCancelled() override { return false; }

private:
    IDualProgressCallBack& m_shown;
};

std::string BundleName(document* bundle) {
    return Text(nuvGetDocumentFileName(bundle)) + "." + Text(nuvGetDocumentFileExtension(bundle));
}

// Writes the archive of the queued files at archive. A file that cannot be read is left out
// (leftOut[i] set); one that fails midway is left out and the archive written again without
// it, so that it stays whole. False when the library cannot write the archive.
bool WriteArchive(const std::string& archive, const std::vector<std::string>& queue,
                  std::vector<bool>& leftOut, IDualProgressCallBack& progress) {
    for (;;) {
        ZipWriter zip;
        if (!zip.Create(archive)) return false;
        bool again = false;
        for (std::size_t i = 0; i < queue.size() && !again; ++i) {
            if (leftOut[i]) continue;
            switch (zip.Add(queue[i], BundleEntryName(queue[i]))) {
            case ZipWriter::Result::Added: break;
            case ZipWriter::Result::Unreadable: leftOut[i] = true; break;
            case ZipWriter::Result::ReadFailed:
                leftOut[i] = true;
                again = true;
                break;
            case ZipWriter::Result::Failed: return false;
            }
            progress.Pump();
        }
        if (!again) return zip.Close();
    }
}

// The archive at path becomes the bundle's stored file, with its size and checksum. False when
// it did not reach the store whole.
bool StoreArchive(document* bundle, const std::string& archive, IDualProgressCallBack& progress) {
    const std::optional<platform::FileInfo> info = platform::StatNative(archive);
    if (!info) return false;
    nuvSetDocumentFileSize(bundle, std::to_string(info->size).c_str());
    nuvSetDocumentChecksum(bundle, ChecksumText(FileCrc32(archive, progress)).c_str());
    progress.SetSize(info->size);
    // The archive is a temporary file that goes right after: the record names the bundle.
    return CopyFileIntoStore(archive, nuvGetDocumentPath(bundle), progress, BundleName(bundle));
}

}  // namespace

std::string BundleEntryName(const std::string& path) {
    const auto cut = [&](std::size_t separator) {
        return separator == std::string::npos ? path : path.substr(separator + 1);
    };
    std::string name = cut(path.find_last_of("\\/"));
    if (name.empty() || name == "." || name == "..") name = cut(path.rfind('/'));
    return name;
}

bool QueueForZip(const std::string& path) {
    if (addSession.mode != 3) return false;
    addSession.zipQueue.push_back(path);
    NextAddFile();
    return true;
}

void BuildZipBundle() {
    document* bundle = addSession.currentDocument;
    if (!bundle) return;
    const std::string name = BundleName(bundle);
    const std::string archive = platform::TempFileName(platform::TempDirectory(), "zip");
    if (archive.empty()) {
        NoteBundleNotStored(name);
        TakeOutUnstoredDocument(bundle);
        return;
    }
    UncancellableProgress progress(CurrentProgress());
    const CancelHidden noCancel(RunningProgress());
    const std::vector<std::string>& queue = addSession.zipQueue;
    std::vector<bool> leftOut(queue.size(), false);
    const bool written = WriteArchive(archive, queue, leftOut, progress);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (leftOut[i]) NoteLeftOutOfBundle(name, queue[i]);
    }
    // What the files left out met is not the bundle's cause; what the archive's write met is.
    if (written) platform::ClearLastFailure();
    if (!written || !StoreArchive(bundle, archive, progress)) {
        NoteBundleNotStored(name);
        TakeOutUnstoredDocument(bundle);
    }
    platform::DeleteNativeFile(archive);
}

void BuildPendingZipBundle() {
    if (addSession.mode != 3 || !addSession.currentDocument) return;
    BuildZipBundle();
    ResetAddSession();
    WriteStoreAfterAddedFile();
}
