/*
 * Builds savedFile XML entries and writes them to two logs: a local file for each job and the
 * project's running saveinfo.bin. When the logs object is destroyed after any append, saveinfo.xml
 * is renewed as a closed copy of saveinfo.bin. SavedFileEntry gathers the document id, the folder
 * paths from IndexPaths, the copy's facts, the element metadata and a timestamp from the settable
 * clock. The local log must be opened before its entries are written, while the running log opens
 * itself on the first append.
 */
#include "operations/saved_files_log.h"

#include "nuvcore/nuvcore.h"
#include "operations/date_time_text.h"
#include "operations/element_line.h"
#include "operations/index_paths.h"
#include "operations/kernel_text.h"
#include "platform/clock.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/text_mode.h"

namespace {

constexpr const char* kLogHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<savedFiles>\n";
constexpr const char* kLocalLogName = "saveinfo_local.xml";

// Null means CurrentDateTimeText reads the system clock instead.
platform::FileTime (*saveClock)() = nullptr;

// A null file, one that failed to open, takes no bytes, so callers need not check each open before
// writing.
void Write(std::FILE* file, const std::string& bytes) {
    if (file) std::fwrite(bytes.data(), 1, bytes.size(), file);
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
        // A header at index 0 has no group before it to close.
        if (i != 0) out += "\t\t\t</complexElement>\n";
        out += "\t\t\t<complexElement name=\"" + Text(line.text) + "\">\n";
    }
    // Closes the last group opened; with no lines there is no group to close.
    if (lines > 0) out += "\t\t\t</complexElement>\n";
    out += "\t\t</metaInformatie>\n";
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return platform::OpenNativeFile(path, mode);
}

void SetSaveClock(platform::FileTime (*clock)()) {
    saveClock = clock;
}

std::string CurrentDateTimeText() {
    // The line feed appended here ends up inside savedDateTime, just before its closing tag.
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

SavedFilesLogs::SavedFilesLogs(const std::string& projectLog)
    : m_projectLog(platform::NativePath(projectLog)) {
    // Swaps the last three characters for "bin", so "p/saveinfo.xml" gives "p/saveinfo.bin"; a
    // path shorter than three leaves m_binaryLog empty, and AppendToProjectLog then does nothing.
    if (m_projectLog.size() >= 3) {
        m_binaryLog = m_projectLog.substr(0, m_projectLog.size() - 3) + "bin";
    }
}

SavedFilesLogs::~SavedFilesLogs() {
    CloseLocalSavedFilesLog();
    // The running log is closed before it is copied, so the copy holds every appended entry.
    if (m_running) std::fclose(m_running);
    if (m_appended) RenewProjectLog();
}

void SavedFilesLogs::OpenLocalSavedFilesLog(const std::string& folder) {
    CloseLocalSavedFilesLog();
    m_local = OpenFile(folder + kLocalLogName, "wb");
    Write(m_local, kLogHead);
}

void SavedFilesLogs::CloseLocalSavedFilesLog() {
    if (!m_local) return;
    Write(m_local, "\t</savedFiles>\n");
    std::fclose(m_local);
    m_local = nullptr;
}

void SavedFilesLogs::WriteSavedFileEntry(const std::string& entry) {
    Write(m_local, entry);
}

void SavedFilesLogs::AppendToProjectLog(const std::string& entry) {
    if (m_binaryLog.empty()) return;
    if (!m_running) {
        // Checked before the append-mode open creates the file, so only a file that did not exist
        // before gets the head.
        const bool isNew = !platform::NativeFileExists(m_binaryLog);
        m_running = OpenFile(m_binaryLog, "ab");
        if (!m_running) return;
        if (isNew) Write(m_running, platform::ToTextMode(kLogHead));
    }
    Write(m_running, platform::ToTextMode(entry));
    // Set whether or not the write took; it is what makes the destructor renew saveinfo.xml.
    m_appended = true;
}

void SavedFilesLogs::RenewProjectLog() {
    // saveinfo.xml is rebuilt as a copy of saveinfo.bin plus the closing tag, and saveinfo.bin
    // stays unclosed so that later jobs can keep appending; a failed copy returns before anything
    // is written to saveinfo.xml.
    if (!platform::CopyNativeFile(m_binaryLog, m_projectLog, false)) return;
    std::FILE* closed = OpenFile(m_projectLog, "ab");
    Write(closed, platform::ToTextMode("</savedFiles>\n"));
    if (closed) std::fclose(closed);
}
