/*
 * Wraps kernel calls so that the frame can make them without a project. Most calls first check for
 * a global instance and a current session, and answer an empty string, zero or nothing when either
 * is missing. The lock and backup calls need only the global instance, and ProjectReadWhole asks
 * the kernel directly. Descriptions pass through Text before they are returned.
 */
#include "operations/project/kernel_calls.h"

#include <cstring>

#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/unread_project_file.h"
#include "operations/kernel_text.h"

namespace kernel {
namespace {

NUVKernel::GlobalSession* Global() {
    return NUVKernel::GlobalSession::Instance();
}

}  // namespace

bool SessionOpen() {
    return CurrentSession() != nullptr;
}

session* CurrentSession() {
    // A null global instance is treated like having no session.
    return Global() ? Global()->GetGlobalSession() : nullptr;
}

std::string StorePath() {
    const session* current = CurrentSession();
    // Bounded by the field's size, so a path filling the whole array without a terminator is still
    // read.
    return current ? std::string(current->storePath,
                                 strnlen(current->storePath, sizeof current->storePath))
                   : std::string();
}

bool ProjectReadWhole() {
    // The project counts as read whole when UnreadProjectFile names no file.
    return NUVKernel::UnreadProjectFile().empty();
}

int VisibleDocumentCount() {
    return SessionOpen() ? nuvGetNoDocuments() : 0;
}

void ToggleDocumentTypeShown(int position) {
    if (!SessionOpen()) return;
    // A position with no document type is ignored rather than toggled.
    if (document_type* type = nuvGetDocumentType(position)) nuvChangeDocumentTypeState(type);
}

void SetHistory(bool on) {
    if (SessionOpen()) nuvSetHistory(on);
}

std::string BaseIndexTypeDescription() {
    if (!SessionOpen()) return std::string();
    base_index_type* type = nuvGetBaseIndexType();
    // A missing base-index type gives an empty description rather than a call with null.
    return type ? Text(nuvGetIndexTypeDescription(type)) : std::string();
}

std::string SubIndexTypeDescription(int position) {
    if (!SessionOpen()) return std::string();
    sub_index_type* type = nuvGetSubIndexType(position);
    return type ? Text(nuvGetIndexTypeDescription(type)) : std::string();
}

std::string DocumentTypeDescription(int position) {
    if (!SessionOpen()) return std::string();
    document_type* type = nuvGetDocumentType(position);
    return type ? Text(nuvGetDocumentTypeDescription(type)) : std::string();
}

void KeepSessionBackupAtClose() {
    // false asks the kernel not to remove the backup file on close.
    if (Global()) Global()->SetRemoveBackupFileOnClose(false);
}

void RemoveLock() {
    if (Global()) Global()->removeLock();
}

void TouchLock() {
    if (Global()) Global()->updateLock();
}

}  // namespace kernel
