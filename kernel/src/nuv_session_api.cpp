#include "nuvcore/nuv_session_api.h"

#include <cstring>
#include <string>

#include "current_session.h"
#include "document_filter.h"
#include "folder_documents_stamp.h"
#include "numbering.h"
#include "store_files.h"
#include "nuvcore/global_session.h"
#include "nuvcore/utils.h"
#include "platform/file_system.h"
#include "platform/path.h"

using NUVKernel::GlobalSession;
using NUVKernel::Utils;

namespace {

session* Current() { return NUVKernel::detail::CurrentSession(); }

// The marker NEW in the working directory (not the project folder) selects the spread-out
// numbering; without it the flat numbering holds.
// A folder of that name is no marker, though it opens for reading here.
void SetNumberingFromMarker() {
    std::string marker = platform::CurrentDirectory() + "NEW";
    std::FILE* f = platform::DirectoryExists(marker) ? nullptr : platform::OpenFile(marker, "r");
    if (f) std::fclose(f);
    NUVKernel::detail::SetNumberingMode(f ? NUVKernel::detail::NumberingDistributed
                                          : NUVKernel::detail::NumberingFlat);
}

// A store path that does not fit its field is refused: the fields stay empty, so no file of
// a cut-off path is ever read or written.
void SetStorePaths(session* s, const char* storePath) {
    const std::size_t length = std::strlen(storePath);
    if (length >= sizeof s->storePath) return;
    std::memcpy(s->storePath, storePath, length + 1);
    // The project folder ends after the second-to-last separator; with fewer than two
    // separators the path is relative to the working directory and the root stays empty.
    std::size_t last = std::string::npos;
    std::size_t secondLast = std::string::npos;
    for (std::size_t i = 0; i < length; ++i) {
        if (storePath[i] == '\\' || storePath[i] == '/') {
            secondLast = last;
            last = i;
        }
    }
    if (secondLast == std::string::npos) return;
    std::memcpy(s->projectRoot, storePath, secondLast + 1);
    s->projectRoot[secondLast + 1] = '\0';
}

void CopyProjectInfo(char* slot, const char* text) {
    if (!text) return;
    const std::size_t length = strnlen(text, kProjectInfoSize - 1);
    std::memcpy(slot, text, length);
    std::memset(slot + length, 0, kProjectInfoSize - length);
}

char* CopyOrNull(const char* text) { return text ? Utils::CloneString(text) : nullptr; }

}  // namespace

extern "C" {

session* nuvSetFile(const char* systematicsPath, const char* storePath, bool makeCopy,
                    bool deleteOld, ISimpleCallBack* callback) {
    GlobalSession::Initialise(nullptr, deleteOld);
    session* s = Current();
    if (!s) return nullptr;
    SetNumberingFromMarker();
    SetStorePaths(s, storePath ? storePath : "");
    NUVKernel::detail::RemoveStaleStoreWrites(
        std::string(s->storePath, strnlen(s->storePath, sizeof s->storePath)));
    NUVKernel::CreateInfo info(systematicsPath ? systematicsPath : "", true, makeCopy);
    GlobalSession::m_instance->m_session->Create(NUVKernel::CreateSchema7File, info, callback);
    NUVKernel::detail::NoteFolderDocumentsChanged();
    return Current();
}

void nuvSetSession(session* s, bool deleteOld) {
    if (GlobalSession::m_instance) {
        GlobalSession::m_instance->SetSession(s, deleteOld);
    } else {
        GlobalSession::Initialise(s, deleteOld);
    }
}

void nuvGetProjectInfo(char** info0, char** info1, char** info2) {
    session* s = Current();
    char** out[kProjectInfoCount] = {info0, info1, info2};
    for (int i = 0; i < kProjectInfoCount; ++i) {
        if (out[i]) *out[i] = s ? s->projectInfo[i] : nullptr;
    }
}

void nuvSetProjectInfo(const char* info0, const char* info1, const char* info2) {
    session* s = Current();
    if (!s) return;
    const char* in[kProjectInfoCount] = {info0, info1, info2};
    for (int i = 0; i < kProjectInfoCount; ++i) CopyProjectInfo(s->projectInfo[i], in[i]);
}

void nuvSetHistory(bool on) {
    if (session* s = Current()) s->history = on;
    NUVKernel::detail::NoteFolderDocumentsChanged();
}

void nuvSetFilter(int mode) {
    session* s = Current();
    if (!s) return;
    using namespace NUVKernel::detail;
    const bool slotsBefore = s->filterKind == FilterFoldersWithSlots;
    s->filterKind = mode == 1 ? FilterFoldersWithDocuments
                  : mode == 2 ? FilterFoldersWithSlots
                              : FilterNone;
    // Of the kinds only the slots-only kind filters the documents themselves.
    if (slotsBefore != (s->filterKind == FilterFoldersWithSlots)) NoteFolderDocumentsChanged();
}

void nuvSetIndexFilter(const char* text) {
    if (session* s = Current()) s->indexFilter = CopyOrNull(text);
}
void nuvSetDocumentFileNameFilter(const char* text) {
    if (session* s = Current()) s->fileNameFilter = CopyOrNull(text);
    NUVKernel::detail::NoteFolderDocumentsChanged();
}
void nuvSetDocumentMetaDataFilter(const char* text) {
    if (session* s = Current()) s->metaDataFilter = CopyOrNull(text);
    NUVKernel::detail::NoteFolderDocumentsChanged();
}
void nuvSetDocumentMetaDataFilterName(const char* text) {
    if (session* s = Current()) s->metaDataFilterName = CopyOrNull(text);
    NUVKernel::detail::NoteFolderDocumentsChanged();
}

const char* nuvGetIndexFilter() {
    session* s = Current();
    return s ? s->indexFilter : nullptr;
}
const char* nuvGetDocumentFileNameFilter() {
    session* s = Current();
    return s ? s->fileNameFilter : nullptr;
}
const char* nuvGetDocumentMetaDataFilter() {
    session* s = Current();
    return s ? s->metaDataFilter : nullptr;
}
const char* nuvGetDocumentMetaDataFilterName() {
    session* s = Current();
    return s ? s->metaDataFilterName : nullptr;
}

}  // extern "C"
