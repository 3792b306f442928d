/*
 * Builds savedFile entries as XML text and writes them to two logs. The local log is written to a
 * replacement file's temporary path and put in place when closed. The project's running log is
 * appended to through RunningLog's With callback. Before each append, AppendEntry compares the
 * running log's size with the end this job last left there, and on any difference
 * MakeProjectLogWhole scans it with SavedFilesLogScan and cuts it back or starts it with the head.
 * Finish closes the local log, syncs the running log and, once this job has appended, copies its
 * whole part into saveinfo.xml with the closing tag. Problems are collected in m_problems.
 */
#include "operations/saving/saved_files_log.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "nuvcore/nuvcore.h"
#include "operations/failure_cause.h"
#include "operations/kernel_text.h"
#include "operations/saving/index_paths.h"
#include "operations/texts/date_time_text.h"
#include "operations/texts/element_line.h"
#include "platform/append_file.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/replacement_file.h"
#include "platform/text_mode.h"

namespace {

constexpr const char* kLogHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<savedFiles>\n";
constexpr const char* kLocalLogName = "saveinfo_local.xml";
// The running log is read in blocks of this size.
constexpr std::size_t kReadBlock = 1 << 16;
// When set, this clock times every entry's savedDateTime in place of the system clock.
platform::FileTime (*saveClock)() = nullptr;

platform::FileTime Now() {
    return saveClock ? saveClock() : platform::SystemTimeAsFileTime();
}

// The groups of the document's element lines: a header line opens a complexElement group and
// closes the one before; each value line is a simpleElement of its group.
void AppendMetadata(document* doc, std::string& out) {
    out += "\t\t<metaInformatie>\n";
    const int lines = nuvGetDocumentNoElementLines(doc);
    for (int i = 0; i < lines; ++i) {
        const ElementLine line = GetElementLine(doc, i);
        if (line.isValue) {
            out += "\t\t\t\t<simpleElement name=\"" + Text(line.text) + "\">" + Text(line.value) +
                   "</simpleElement>\n";
            continue;
        }
        if (i != 0) out += "\t\t\t</complexElement>\n";
        out += "\t\t\t<complexElement name=\"" + Text(line.text) + "\">\n";
    }
    if (lines > 0) out += "\t\t\t</complexElement>\n";
    out += "\t\t</metaInformatie>\n";
}

}  // namespace

void SetSaveClock(platform::FileTime (*clock)()) {
    saveClock = clock;
}

std::string CurrentDateTimeText() {
    return DateTimeText(Now()) + "\n";
}

std::string SavedFileEntry(document* doc, const SavedCopy& copy, const IndexPaths& paths) {
    std::string entry = "\t<savedFile>\n";
    entry += "\t\t<documentID>" + Text(nuvGetDocumentUniqueId(doc)) + "</documentID>\n";
    // WriteIndexPaths appends straight into entry, so its elements fall between documentID and
    // documentPath.
    paths.WriteIndexPaths(doc, entry);
    entry += "\t\t<documentPath>" + copy.documentPath + "</documentPath>\n";
    entry += "\t\t<documentName>" + copy.name + "</documentName>\n";
    entry += "\t\t<savedDirectory>" + copy.directory + "</savedDirectory>\n";
    AppendMetadata(doc, entry);
    // CurrentDateTimeText ends in a line feed, so the closing savedDateTime tag starts a line of
    // its own.
    entry += "\t\t<savedDateTime>" + CurrentDateTimeText() + "</savedDateTime>\n";
    entry += "\t</savedFile>\n";
    return entry;
}

namespace {

// For example, "P/saveinfo.xml" becomes "P/saveinfo.bin". A path of fewer than 3 characters gives
// "", and AppendToProjectLog then writes nothing.
std::string RunningLogPath(const std::string& projectLog) {
    return projectLog.size() >= 3 ? projectLog.substr(0, projectLog.size() - 3) + "bin"
                                  : std::string();
}

}  // namespace

// m_projectLog and m_problems are declared before m_running, so both exist before m_running is
// built from the path and hands its texts to the callback.
SavedFilesLogs::SavedFilesLogs(const std::string& projectLog)
    : m_projectLog(platform::NativePath(projectLog)),
      m_running(RunningLogPath(m_projectLog), Now,
                [this](const std::string& text) { m_problems.push_back(text); }) {}

SavedFilesLogs::~SavedFilesLogs() {
    Finish();
}

void SavedFilesLogs::OpenLocalSavedFilesLog(const std::string& folder) {
    // Opening another folder's log first ends and puts in place the one that is open.
    CloseLocalSavedFilesLog();
    m_localLog = folder + kLocalLogName;
    m_localFailed = false;
    m_localSize = 0;
    // What a job killed before it put its local log in place left beside it.
    platform::RemoveStaleReplacements(m_localLog, platform::kStaleReplacementAge,
                                      platform::PathForm::Native);
    m_localFile =
        std::make_unique<platform::ReplacementFile>(m_localLog, platform::PathForm::Native);
    if (m_localFile->IsOpen())
        m_local = std::make_unique<platform::AppendFile>(m_localFile->TempPath());
    // Either failure leaves both pointers null, so later writes and the close do nothing for this
    // folder.
    if (!m_local || !m_local->IsOpen()) {
        m_local.reset();
        m_localFile.reset();
        NoteLocalProblem();
        return;
    }
    // The head goes through WriteSavedFileEntry so that m_localSize counts it; the close puts the
    // log in place only when that size is above zero.
    WriteSavedFileEntry(kLogHead);
}

void SavedFilesLogs::CloseLocalSavedFilesLog() {
    if (!m_local) return;
    WriteSavedFileEntry("\t</savedFiles>\n");
    m_local.reset();
    // A log without even its head does not take the place of what is there.
    if (m_localSize > 0 && !m_localFile->Commit()) NoteLocalProblem();
    m_localFile.reset();
}

void SavedFilesLogs::WriteSavedFileEntry(const std::string& entry) {
    // The job's own new file: no other writer, so its size is known without a lock.
    if (!m_local) return;
    // Each entry is written at offset m_localSize, which grows only when the write succeeds.
    if (m_local->Append(entry, m_localSize)) {
        m_localSize += entry.size();
    } else {
        NoteLocalProblem();
    }
}

void SavedFilesLogs::AppendToProjectLog(const std::string& entry) {
    if (m_running.Path().empty()) return;
    const bool appended = m_running.With([&](platform::AppendFile& log, bool openedAnew) {
        return AppendEntry(log, openedAnew, entry);
    });
    if (!appended) NoteRunningProblem();
}

SavedFilesLogs::Step SavedFilesLogs::AppendEntry(platform::AppendFile& log, bool openedAnew,
                                                 const std::string& entry) {
    // A log opened anew may be another file, so the end remembered from earlier no longer tells
    // its shape.
    if (openedAnew) m_runningKnown = false;
    const std::optional<std::uint64_t> size = log.Size();
    if (!size) return Step::Failed;
    std::uint64_t end = *size;
    // For example, this job left the end at 4000 and another save then added 600 bytes, so the
    // size 4600 leads to a rescan before this entry goes after the whole part.
    if (!m_runningKnown || end != m_runningEnd) {
        const Step whole = MakeProjectLogWhole(log, end);
        if (whole != Step::Done) return whole;
    }
    // m_runningEnd is advanced by the converted length, because that is what lands in the file.
    const std::string bytes = platform::ToTextMode(entry);
    // After a failed append the file may hold part of the entry, so the next call scans it again.
    m_runningKnown = log.Append(bytes, end);
    if (!m_runningKnown) return Step::Failed;
    m_runningEnd = end + bytes.size();
    // Only a job that appended syncs saveinfo.bin and renews saveinfo.xml in Finish.
    m_appended = true;
    return Step::Done;
}

void SavedFilesLogs::Finish() {
    CloseLocalSavedFilesLog();
    // A failed sync is told, but saveinfo.xml is still renewed from what the file holds.
    if (m_appended && !m_running.Sync()) NoteRunningProblem();
    if (m_appended) RenewProjectLog();
    m_running.Close();
    // The flags are cleared so that the destructor's Finish after an explicit one neither renews
    // nor syncs again.
    m_runningKnown = false;
    m_appended = false;
}

std::optional<SavedFilesLogScan::Result> SavedFilesLogs::ScanProjectLog(
    const platform::AppendFile& log, std::uint64_t size) {
    SavedFilesLogScan scan;
    std::string block;
    // The offset grows by what each read returned. For example, 150000 bytes are read as 65536,
    // 65536 and 18928. An empty block ends the scan as unreadable, so the loop cannot stall.
    for (std::uint64_t at = 0; at < size; at += block.size()) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, size - at));
        if (!log.ReadAt(at, want, block) || block.empty()) return std::nullopt;
        scan.Feed(block);
    }
    return scan.Finish();
}

SavedFilesLogs::Step SavedFilesLogs::MakeProjectLogWhole(platform::AppendFile& log,
                                                         std::uint64_t& size) {
    const std::optional<SavedFilesLogScan::Result> scan = ScanProjectLog(log, size);
    if (!scan) return Step::Failed;
    if (scan->shape == SavedFilesLogScan::Shape::Unreadable) {
        // The log's shape cannot be trusted, so m_running keeps it aside, and its Step is passed
        // on as this one's.
        return m_running.KeepAside("onleesbaar", "kon niet worden gelezen");
    }
    // For example, a wholeLength of 3900 in a 4050-byte file cuts off the 150 bytes of an entry a
    // killed save left.
    if (scan->wholeLength != size && !log.CutTo(scan->wholeLength)) return Step::Failed;
    size = scan->wholeLength;
    // A length of 0 means the file is empty or holds part of the head, now cut away, so the head
    // is written at offset 0.
    if (size > 0) return Step::Done;
    const std::string head = platform::ToTextMode(kLogHead);
    if (!log.Append(head, 0)) return Step::Failed;
    size = head.size();
    return Step::Done;
}

void SavedFilesLogs::RenewProjectLog() {
    const bool renewed = m_running.With([this](platform::AppendFile& log, bool openedAnew) {
        return RenewClosedLog(log, openedAnew);
    });
    if (!renewed) NoteRenewalProblem();
}

SavedFilesLogs::Step SavedFilesLogs::RenewClosedLog(platform::AppendFile& log, bool openedAnew) {
    if (openedAnew) m_runningKnown = false;
    const std::optional<std::uint64_t> size = log.Size();
    if (!size) return Step::Failed;
    std::uint64_t whole = *size;
    // When the size is the end this job left, all of it is whole and no scan is needed.
    if (!m_runningKnown || whole != m_runningEnd) {
        // Another save wrote since: the closed copy takes only what is whole of it.
        const std::optional<SavedFilesLogScan::Result> scan = ScanProjectLog(log, whole);
        if (!scan || scan->shape == SavedFilesLogScan::Shape::Unreadable) return Step::Failed;
        whole = scan->wholeLength;
    }
    platform::ReplacementFile closed(m_projectLog, platform::PathForm::Native);
    // Only the first whole bytes of saveinfo.bin go into the temporary copy of saveinfo.xml, so a
    // half-written entry never reaches it.
    if (!closed.IsOpen() || !log.CopyStartTo(closed.TempPath(), whole)) return Step::Failed;
    // Without a whole head the closed log is the head alone.
    const std::string end = platform::ToTextMode(whole > 0 ? std::string() : kLogHead) +
                            platform::ToTextMode("</savedFiles>\n");
    platform::AppendFile out(closed.TempPath());
    // The ending goes at offset whole. With whole at 0 the copy is the head and the closing tag
    // alone. On failure nothing is committed, so the previous saveinfo.xml stays.
    return out.Append(end, whole) && closed.Commit() ? Step::Done : Step::Failed;
}

void SavedFilesLogs::NoteLocalProblem() {
    // The local problem is told once per local log; OpenLocalSavedFilesLog clears the flag for the
    // next folder.
    if (m_localFailed) return;
    m_localFailed = true;
    m_problems.push_back("Het logboek " + m_localLog + " kon niet (volledig) worden geschreven" +
                         FailureCauseSuffix(platform::LastFailure()) + ".");
}

void SavedFilesLogs::NoteRunningProblem() {
    // This flag is never cleared here, so the running log's problem is told at most once for the
    // object's life.
    if (m_runningFailed) return;
    m_runningFailed = true;
    m_problems.push_back(LogNotUpdatedText(m_running.Path()));
}

void SavedFilesLogs::NoteRenewalProblem() {
    // Renewal problems are not limited to one; each failed renewal adds its own text.
    m_problems.push_back("Het logboek " + m_projectLog + " kon niet worden vernieuwd" +
                         FailureCauseSuffix(platform::LastFailure()) + ". Het vorige is bewaard.");
}
