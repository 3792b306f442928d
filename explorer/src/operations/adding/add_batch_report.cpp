/*
 * Collects the failures of an add batch in one function-local report: skipped files, files and
 * bundles not stored, files left out of the bundle, and a failed store write. Each note adds or
 * sets its part as the failure happens, and takes the failure's cause at that moment.
 * FinishAddBatch first builds any zip bundle still pending, then turns the report into one message
 * and clears the report. It shows the message only when it is not empty.
 */
#include "operations/adding/add_batch_report.h"

#include <vector>

#include "framework/prompts.h"
#include "operations/adding/zip_bundle.h"
#include "operations/failure_cause.h"
#include "operations/project/kernel_calls.h"
#include "operations/texts/capped_lines.h"
#include "platform/failure.h"
#include "platform/path.h"

namespace {

// The failures' entries name their causes.
struct BatchReport {
    std::vector<std::string> skipped;
    std::vector<std::string> notStored;
    std::string bundle;  // the zip bundle the two lists below are about
    std::vector<std::string> bundleNotStored;
    std::vector<std::string> leftOutOfBundle;
    std::string storeWriteFailed;  // empty when no write failed
};

BatchReport& Report() {
    static BatchReport report;
    return report;
}

// An empty list gives no section at all, so a heading appears only for a kind of failure that
// happened.
std::string Section(const std::string& heading, const std::vector<std::string>& paths) {
    if (paths.empty()) return std::string();
    return heading + "\n" + CappedLines(paths, {}, " bestand(en)") + "\n";
}

std::string ReportText(const BatchReport& report) {
    std::string text =
        Section("Deze bestanden zijn overgeslagen, omdat het geen leesbare bestanden zijn:",
                report.skipped) +
        Section(
            "Deze bestanden zijn niet toegevoegd, omdat ze niet (volledig) in het NUV konden "
            "worden opgeslagen:",
            report.notStored) +
        Section(
            "Dit zip-bestand is niet toegevoegd, omdat het niet kon worden gemaakt of niet "
            "(volledig) in het NUV kon worden opgeslagen:",
            report.bundleNotStored) +
        Section("Deze bestanden konden niet worden gelezen en zitten niet in het zip-bestand " +
                    report.bundle + ":",
                report.leftOutOfBundle);
    // The store-write sentence carries its own newline; the loop below trims every trailing
    // newline, so the message ends on text.
    text += report.storeWriteFailed;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

void NoteFileSkipped(const std::string& path) { Report().skipped.push_back(path); }

void NoteFileNotStored(const std::string& path) {
    Report().notStored.push_back(path + FailureCauseSuffix(platform::LastFailure()));
}

void NoteStoreWriteFailed() {
    Report().storeWriteFailed =
        "Het NUV kon niet worden weggeschreven naar " + platform::NativePath(kernel::StorePath()) +
        FailureCauseSuffix(StoreWriteFailure()) + ". Het vorige bestand is bewaard.\n";
}

void NoteBundleNotStored(const std::string& bundle) {
    Report().bundleNotStored.push_back(bundle + FailureCauseSuffix(platform::LastFailure()));
}

void NoteLeftOutOfBundle(const std::string& bundle, const std::string& path) {
    // Only the latest bundle name is kept, so the heading names the bundle of the last note.
    Report().bundle = bundle;
    Report().leftOutOfBundle.push_back(path);
}

void FinishAddBatch() {
    BuildPendingZipBundle();
    const std::string text = ReportText(Report());
    // The report is cleared before the box is shown, so the next batch starts empty.
    ResetAddBatchReport();
    if (!text.empty()) fw::ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A fresh BatchReport replaces every list and both strings.
void ResetAddBatchReport() { Report() = BatchReport(); }
