#include "operations/copies/open_document_copy.h"

#include <functional>
#include <string>

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "nuvcore/nuvcore.h"
#include "operations/copies/copy_names.h"
#include "operations/copies/document_copy.h"
#include "operations/failure_cause.h"
#include "operations/kernel_text.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/replacement_file.h"

namespace {

void ReportNoFileYet() {
    fw::ShowMessageBox("Dit document heeft nog geen bestand.\n\nHet wordt daarom niet geopend.",
                       MB_OK | MB_ICONEXCLAMATION);
}

void ReportNoCopy(const std::string& target, int cause) {
    fw::ShowMessageBox("Van dit document kon geen kopie worden gemaakt in\n\n" + target +
                           FailureCauseSuffix(cause) + (cause ? "." : "") +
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
// opened, never one left from before. A copy that fails is told with the cause that failure
// gives, as FailureCause takes it.
void OpenCopy(document* doc, const std::function<bool(const std::string& target)>& copy,
              const std::function<int()>& failure) {
    if (!doc) return;
    const std::string target = CopyOutFolder() + "/" + CopyOutName(doc);
    platform::ClearLastFailure();
    if (!copy(target)) {
        ReportNoCopy(target, failure());
        return;
    }
    if (!fw::OpenWithDefaultApplication(target)) ReportNotOpened(target);
}

}  // namespace

void OpenDocumentCopy(document* doc) {
    if (!doc) return;
    // A slot has nothing stored to copy.
    if (IsSlot(doc)) {
        ReportNoFileYet();
        return;
    }
    const std::string stored = Text(nuvGetDocumentPath(doc));
    OpenCopy(
        doc, [&](const std::string& target) { return CopyDocumentFile(stored, target, doc); },
        [&] { return CopyOutFailure(stored); });
}

void OpenAddedFileCopy(document* doc, const std::string& path) {
    OpenCopy(
        doc,
        [&path](const std::string& target) {
            return !path.empty() &&
                   platform::CopyFileReplacing(path, target, false, {}, platform::PathForm::Native);
        },
        [] { return platform::LastFailure(); });
}
