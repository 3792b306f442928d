/*
 * Guards for commands. Each checks one condition through the kernel wrappers or the project paths.
 * When the check fails, it shows an exclamation message box naming the refusal and its cause, then
 * answers whether the command may go on.
 */
#include "operations/project/open_project_required.h"

#include "framework/prompts.h"
#include "nuvcore/nuv_document_life.h"
#include "operations/failure_cause.h"
#include "operations/project/inside_project.h"
#include "operations/project/kernel_calls.h"
#include "operations/stored_files/doc_temporaries.h"

bool RequireOpenProject() {
    if (kernel::SessionOpen()) return true;
    fw::ShowMessageBox("Er is geen NUV geopend.", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool RequireProjectReadWhole(const char* refusal) {
    if (kernel::ProjectReadWhole()) return true;
    // The message joins the refusal, the cause suffix for an unread project and the note that
    // nothing of the session is written.
    fw::ShowMessageBox(refusal + FailureCauseSuffix(kCauseProjectNotReadWhole) +
                           "; niets van deze sessie wordt in het NUV weggeschreven.",
                       MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool RequireStoredFilesWritable(const char* refusal) {
    const std::string root = OpenProjectRoot();
    // Without a project root there is nothing to test, so the guard passes. Otherwise the doc
    // folders up to the next document's folder are checked.
    const std::string fault =
        root.empty() ? std::string() : DocFoldersFault(root + NUVKernel::NextDocumentFolder());
    if (fault.empty()) return true;
    fw::ShowMessageBox(std::string(refusal) + ": " + NothingStoredText(fault),
                       MB_OK | MB_ICONEXCLAMATION);
    return false;
}
