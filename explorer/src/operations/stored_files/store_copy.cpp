/*
 * Stores an added file: CopyWhole checks that the doc folders may be written, opens the source
 * only when it is a regular file, opens a replacement file for the destination that is made in the
 * doc folder's temporaries folder, and copies into it. CopyFileIntoStore then records the
 * conversion of a whole copy. The last failure is cleared before the copy, so a cause left by
 * earlier work is not told, and after the record, so only the copy's own cause reaches the caller.
 */
#include "operations/stored_files/store_copy.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "operations/failure_cause.h"
#include "operations/stored_files/conversions_record.h"
#include "operations/stored_files/doc_folder.h"
#include "operations/stored_files/doc_temporaries.h"
#include "operations/stored_files/file_copy.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/native_file.h"

namespace {

// Opens the replacement at once when the destination's folder exists; otherwise makes that folder
// and the ones above it, then tries once more, and gives null when that try fails too.
std::unique_ptr<platform::ReplacementFile> OpenStoredFile(const std::string& destination) {
    const std::string path = SystemPathOfDocFile(destination);
    const std::string temporaries = DocTemporariesFolder(destination);
    auto open = [&] {
        return std::make_unique<platform::ReplacementFile>(path, platform::PathForm::Native,
                                                           temporaries);
    };
    std::unique_ptr<platform::ReplacementFile> target = open();
    if (target->IsOpen()) return target;
    // Folders there already, or that cannot be made, are passed over.
    platform::CreateNativeDirectories(platform::FolderOf(path, platform::PathForm::Native));
    target = open();
    return target->IsOpen() ? std::move(target) : nullptr;
}

bool CopyWhole(const std::string& source, const std::string& destination,
               IDualProgressCallBack& progress) {
    if (!DocFoldersWritable(destination)) return platform::Failed(kCauseDocFolderUnusable);
    // Only a regular file is opened: a pipe would block the open. A source that is gone is
    // told as such.
    if (!platform::NativeFileExists(source)) {
        // An entry that is there but is no regular file (a folder, a pipe) fails with no cause
        // set, which stays 0 because CopyFileIntoStore cleared it; nothing at all there fails with
        // ENOENT.
        return !platform::NativeEntryExists(source) ? platform::Failed(ENOENT) : false;
    }
    std::FILE* in = platform::OpenNativeFile(source, "rb");
    if (!in) return false;
    std::unique_ptr<platform::ReplacementFile> target = OpenStoredFile(destination);
    // keepExisting makes the commit fail rather than replace a stored file already there;
    // stopOnCancel lets the progress's cancel end the copy.
    const bool stored = target && CopyIntoReplacement(in, *target, progress,
                                                      {.stopOnCancel = true, .keepExisting = true});
    // The source is closed on every path once it was opened, whether or not the copy was made.
    std::fclose(in);
    return stored;
}

}  // namespace

bool CopyFileIntoStore(const std::string& source, const std::string& destination,
                       IDualProgressCallBack& progress, const std::string& recordedSource) {
    progress.SetText("Kopieren bestand");
    platform::ClearLastFailure();
    if (!CopyWhole(source, destination, progress)) return false;
    // The record is made only here, after the copy is in place; an empty recordedSource falls back
    // to source.
    RecordConversion(destination, recordedSource.empty() ? source : recordedSource);
    // What the record met is not the caller's to tell.
    platform::ClearLastFailure();
    return true;
}
