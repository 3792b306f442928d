#include "operations/open_document_copy.h"

#include <functional>
#include <string>

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "nuvcore/nuvcore.h"
#include "operations/copy_names.h"
#include "operations/document_copy.h"
#include "platform/native_file.h"

namespace {

void ReportNoFileYet() {
    fw::ShowMessageBox("Dit document heeft nog geen bestand.\n\nHet wordt daarom niet geopend.",
                       MB_OK | MB_ICONEXCLAMATION);
}

void ReportNoCopy(const std::string& target) {
    fw::ShowMessageBox("Van dit document kon geen kopie worden gemaakt in\n\n" + target +
                           "\n\nHet wordt daarom niet geopend.",
                       MB_OK | MB_ICONEXCLAMATION);
}

// The copy stays where it is, so the user can still open it by hand.
void ReportNotOpened(const std::string& target) {
    fw::ShowMessageBox(
        "De kopie van dit document staat in\n\n" + target +
            "\n\nmaar kon niet worden geopend: er is geen programma gevonden dat dit "
            "bestand opent.",
        MB_OK | MB_ICONEXCLAMATION);
}

// Makes doc's copy in the copy-out folder with copy and opens it. Only a copy made just now is
// opened, never one left from before.
void OpenCopy(document* doc, const std::function<bool(const std::string& target)>& copy) {
    if (!doc) return;
    const std::string target = CopyOutFolder() + "/" + CopyOutName(doc);
    if (!copy(target)) {
        ReportNoCopy(target);
        return;
    }
    if (!fw::OpenWithDefaultApplication(target)) ReportNotOpened(target);
}

}  // namespace

void OpenDocumentCopy(document* doc) {
    // A slot has nothing stored to copy.
    if (doc && IsSlot(doc)) {
        ReportNoFileYet();
        return;
    }
    OpenCopy(doc, [doc](const std::string& target) {
        return CopyDocumentFile(nuvGetDocumentPath(doc), target, doc);
    });
}

void OpenAddedFileCopy(document* doc, const std::string& path) {
    OpenCopy(doc, [&path](const std::string& target) {
        return !path.empty() && platform::CopyNativeFile(path, target, false);
    });
}
