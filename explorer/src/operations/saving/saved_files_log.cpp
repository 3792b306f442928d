#include "operations/saving/saved_files_log.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "nuvcore/nuvcore.h"
#include "operations/date_time_text.h"
#include "operations/element_line.h"
#include "operations/failure_cause.h"
#include "operations/saving/index_paths.h"
#include "operations/kernel_text.h"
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
// How a whole entry ends in the running log, in text mode and as a log without carriage
// returns holds it.
constexpr std::string_view kEntryEnds[] = {"\t</savedFile>\r\n", "\t</savedFile>\n"};
// How much of the running log's end is read to see that it ends in a whole entry.
constexpr std::uint64_t kTailLooked = 64;

platform::FileTime (*saveClock)() = nullptr;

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
    return DateTimeText(saveClock ? saveClock() : platform::SystemTimeAsFileTime()) + "\n";
}

std::string SavedFileEntry(document* doc, const SavedCopy& copy, const IndexPaths& paths) {
    std::string entry = "\t<savedFile>\n";
    entry += "\t\t<documentID>" + Text(nuvGetDocumentUniqueId(doc)) + "</documentID>\n";
    paths.WriteIndexPaths(doc, entry);
    entry += "\t\t<documentPath>" + copy.documentPath + "</documentPath>\n";
    entry += "\t\t<documentName>" + copy.name + "</documentName>\n";
    entry += "\t\t<savedDirectory>" + copy.directory + "</savedDirectory>\n";
    AppendMetadata(doc, entry);
    entry += "\t\t<savedDateTime>" + CurrentDateTimeText() + "</savedDateTime>\n";
    entry += "\t</savedFile>\n";
    return entry;
}

std::size_t WholeProjectLogLength(const std::string& bytes) {
    // The last entry end line, with its carriage return or without.
    constexpr std::string_view kEntryEnd = "\t</savedFile>";
    for (std::size_t at = bytes.rfind(kEntryEnd); at != std::string::npos;
         at = at == 0 ? std::string::npos : bytes.rfind(kEntryEnd, at - 1)) {
        const std::string_view rest = std::string_view(bytes).substr(at + kEntryEnd.size());
        if (rest.starts_with("\r\n")) return at + kEntryEnd.size() + 2;
        if (rest.starts_with("\n")) return at + kEntryEnd.size() + 1;
    }
    for (const std::string& head : {platform::ToTextMode(kLogHead), std::string(kLogHead)}) {
        if (bytes.starts_with(head)) return head.size();
    }
    return 0;
}

SavedFilesLogs::SavedFilesLogs(const std::string& projectLog)
    : m_projectLog(platform::NativePath(projectLog)) {
    if (m_projectLog.size() >= 3) {
        m_binaryLog = m_projectLog.substr(0, m_projectLog.size() - 3) + "bin";
    }
}

SavedFilesLogs::~SavedFilesLogs() {
    Finish();
}

void SavedFilesLogs::OpenLocalSavedFilesLog(const std::string& folder) {
    CloseLocalSavedFilesLog();
    m_localLog = folder + kLocalLogName;
    m_localFailed = false;
    m_localSize = 0;
    m_local = std::make_unique<platform::AppendFile>(m_localLog, true);
    if (!m_local->IsOpen()) {
        m_local.reset();
        NoteLocalProblem();
        return;
    }
    WriteSavedFileEntry(kLogHead);
}

void SavedFilesLogs::CloseLocalSavedFilesLog() {
    if (!m_local) return;
    WriteSavedFileEntry("\t</savedFiles>\n");
    m_local.reset();
}

void SavedFilesLogs::WriteSavedFileEntry(const std::string& entry) {
    // The job's own new file: no other writer, so its size is known without a lock.
    if (!m_local) return;
    if (m_local->Append(entry, m_localSize)) {
        m_localSize += entry.size();
    } else {
        NoteLocalProblem();
    }
}

void SavedFilesLogs::AppendToProjectLog(const std::string& entry) {
    if (m_binaryLog.empty()) return;
    if (!m_running) m_running = std::make_unique<platform::AppendFile>(m_binaryLog, false);
    if (!m_running->IsOpen()) return NoteRunningProblem();
    platform::AppendFile::Lock lock(*m_running);
    const std::optional<std::uint64_t> size = m_running->Size();
    if (!lock.Held() || !size) return NoteRunningProblem();
    std::uint64_t end = *size;
    if ((!m_runningKnown || end != m_runningEnd) && !RepairProjectLog(end))
        return NoteRunningProblem();
    const std::string bytes = platform::ToTextMode(entry);
    m_runningKnown = m_running->Append(bytes, end);
    if (!m_runningKnown) return NoteRunningProblem();
    m_runningEnd = end + bytes.size();
    m_appended = true;
}

void SavedFilesLogs::Finish() {
    CloseLocalSavedFilesLog();
    if (!m_running) return;
    if (m_appended && !m_running->Sync()) NoteRunningProblem();
    if (m_appended) RenewProjectLog();
    m_running.reset();
    m_runningKnown = false;
    m_appended = false;
}

std::optional<std::uint64_t> SavedFilesLogs::WholeLength(std::uint64_t size) const {
    std::string bytes;
    const std::uint64_t tail = std::min<std::uint64_t>(size, kTailLooked);
    if (!m_running->ReadAt(size - tail, tail, bytes)) return std::nullopt;
    for (std::string_view end : kEntryEnds) {
        if (bytes.ends_with(end)) return size;
    }
    if (tail < size && !m_running->ReadAt(0, size, bytes)) return std::nullopt;
    return WholeProjectLogLength(bytes);
}

bool SavedFilesLogs::RepairProjectLog(std::uint64_t& size) {
    const std::optional<std::uint64_t> whole = WholeLength(size);
    if (!whole || (*whole != size && !m_running->CutTo(*whole))) return false;
    size = *whole;
    if (size > 0) return true;
    const std::string head = platform::ToTextMode(kLogHead);
    if (!m_running->Append(head, 0)) return false;
    size = head.size();
    return true;
}

void SavedFilesLogs::RenewProjectLog() {
    platform::AppendFile::Lock lock(*m_running);
    const std::optional<std::uint64_t> size = m_running->Size();
    if (!lock.Held() || !size) return NoteRenewalProblem();
    const std::uint64_t whole = WholeLength(*size).value_or(std::uint64_t(-1));
    platform::ReplacementFile closed(m_projectLog, platform::PathForm::Native);
    if (whole == std::uint64_t(-1) || !closed.IsOpen() ||
        !m_running->CopyStartTo(closed.TempPath(), whole)) {
        return NoteRenewalProblem();
    }
    // Without a whole entry or head the closed log is the head alone.
    const std::string end = platform::ToTextMode(whole > 0 ? std::string() : kLogHead) +
                            platform::ToTextMode("</savedFiles>\n");
    platform::AppendFile out(closed.TempPath(), false);
    if (!out.Append(end, whole) || !closed.Commit()) NoteRenewalProblem();
}

void SavedFilesLogs::NoteLocalProblem() {
    if (m_localFailed) return;
    m_localFailed = true;
    m_problems.push_back("Het logboek " + m_localLog + " kon niet (volledig) worden geschreven" +
                         FailureCauseSuffix(platform::LastFailure()) + ".");
}

void SavedFilesLogs::NoteRunningProblem() {
    if (m_runningFailed) return;
    m_runningFailed = true;
    m_problems.push_back("Het logboek " + m_binaryLog + " kon niet (volledig) worden bijgewerkt" +
                         FailureCauseSuffix(platform::LastFailure()) +
                         ". Wat er al in stond, is bewaard.");
}

void SavedFilesLogs::NoteRenewalProblem() {
    m_problems.push_back("Het logboek " + m_projectLog + " kon niet worden vernieuwd" +
                         FailureCauseSuffix(platform::LastFailure()) + ". Het vorige is bewaard.");
}
