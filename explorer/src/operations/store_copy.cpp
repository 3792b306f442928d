#include "operations/store_copy.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "operations/conversions_record.h"
#include "operations/doc_temporaries.h"
#include "operations/file_copy.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/native_file.h"

namespace {

// Every folder of the path, from the left; those there already, or that cannot be made, are
// passed over.
void MakeFoldersOf(const std::string& path) {
    for (std::size_t at = path.find_first_of("\\/"); at != std::string::npos;
         at = path.find_first_of("\\/", at + 1)) {
        if (at > 0) platform::CreateDirectory(path.substr(0, at));
    }
}

std::unique_ptr<platform::ReplacementFile> OpenStoredFile(const std::string& destination) {
    const std::string temporaries = DocTemporariesFolder(destination);
    auto open = [&] {
        return std::make_unique<platform::ReplacementFile>(destination, platform::PathForm::Model,
                                                           temporaries);
    };
    std::unique_ptr<platform::ReplacementFile> target = open();
    if (target->IsOpen()) return target;
    MakeFoldersOf(destination);
    target = open();
    return target->IsOpen() ? std::move(target) : nullptr;
}

bool CopyWhole(const std::string& source, const std::string& destination,
               IDualProgressCallBack& progress) {
    if (!DocFoldersWritable(destination)) return false;
    // Only a regular file is opened: a pipe would block the open. A source that is gone is
    // told as such.
    if (!platform::NativeFileExists(source)) {
        return !platform::NativeEntryExists(source) ? platform::Failed(ENOENT) : false;
    }
    std::FILE* in = platform::OpenNativeFile(source, "rb");
    if (!in) return false;
    std::unique_ptr<platform::ReplacementFile> target = OpenStoredFile(destination);
    const bool stored = target && CopyIntoReplacement(in, *target, progress,
                                                      {.stopOnCancel = true, .keepExisting = true});
    std::fclose(in);
    return stored;
}

}  // namespace

bool CopyFileIntoStore(const std::string& source, const std::string& destination,
                       IDualProgressCallBack& progress, const std::string& recordedSource) {
    progress.SetText("Kopieren bestand");
    platform::ClearLastFailure();
    if (!CopyWhole(source, destination, progress)) return false;
    RecordConversion(destination, recordedSource.empty() ? source : recordedSource);
    // What the record met is not the caller's to tell.
    platform::ClearLastFailure();
    return true;
}
