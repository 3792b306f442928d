// An ordinary user's way to look at a document: a copy of its stored file in the copy-out
// folder, opened with the desktop's default application.
#include <string>

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "nuvcore/nuvcore.h"
#include "operations/document_copy.h"
#include "panes/document_list/document_actions.h"

namespace {

void ReportNoCopy(const std::string& target) {
    fw::ShowMessageBox("Van dit document kon geen kopie worden gemaakt in\n\n" + target +
                           "\n\nHet wordt daarom niet geopend.",
                       MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void OpenDocumentCopy(document* doc) {
    if (!doc) return;
    const std::string folder = CopyOutFolder();
    const std::string copy = folder + "/" + CopyOutName(doc);
    // Only a copy made just now is opened, never one left from before.
    if (!CopyDocumentFile(nuvGetDocumentPath(doc), copy, doc)) {
        ReportNoCopy(copy);
        return;
    }
    fw::OpenWithDefaultApplication(copy);
}
