#pragma once
// The saved-files logs: one savedFile entry per copy a save job made, in the local log beside
// the copies (saveinfo_local.xml, one per job) and in the project's running log (saveinfo.bin,
// which only grows, and saveinfo.xml, the same closed as a whole document). Every entry reaches
// a log whole or not at all, under the log's lock, so that saves running at once keep their
// entries apart; a running log that ends inside an entry is cut back to its last whole entry
// before the next one, and one that is no log of whole entries is kept aside under a name of its
// own and a new one begun, so that no entry is ever cut away and saveinfo.xml is always a closed
// document. No log is written through a link or into another name of a file. What could not be
// written, or was kept aside, is told.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "operations/saving/saved_files_log_scan.h"
#include "operations/stored_files/running_log.h"
#include "platform/file_system.h"

namespace platform {
class AppendFile;
class ReplacementFile;
}
struct document;
class IndexPaths;

// The clock that CurrentDateTimeText reads; null brings back the system clock.
void SetSaveClock(platform::FileTime (*clock)());
// The local date and time of now as the logs record it, with its line feed:
// "Mon Dec 14 14:41:37 2026\n".
std::string CurrentDateTimeText();

// What an entry says of one copy besides the document's own facts.
struct SavedCopy {
    std::string documentPath;  // the stored file
    std::string name;          // the copy's file name
    std::string directory;     // the folder that received it, ending in '/'
};

// The savedFile entry of a copy, one tab per level, texts as the model holds them.
std::string SavedFileEntry(document* doc, const SavedCopy& copy, const IndexPaths& paths);

class SavedFilesLogs {
public:
    // projectLog: the path of the project's saveinfo.xml; saveinfo.bin lies beside it.
    explicit SavedFilesLogs(const std::string& projectLog);
    // Closes what is open, as Finish does.
    ~SavedFilesLogs();
    SavedFilesLogs(const SavedFilesLogs&) = delete;
    SavedFilesLogs& operator=(const SavedFilesLogs&) = delete;

    // Begins saveinfo_local.xml anew for folder (ending in '/') with its head: written beside
    // it and put in its place when closed, so that nothing under its name (a link, another
    // name of a user's file) is written through. When it cannot be begun the job writes no
    // local entries.
    void OpenLocalSavedFilesLog(const std::string& folder);
    // Writes the local log's end line and puts it in its place; nothing when none is open.
    void CloseLocalSavedFilesLog();
    // The entry in the local log, when one is open.
    void WriteSavedFileEntry(const std::string& entry);
    // The entry at the end of saveinfo.bin, in text mode; the file starts with the head when
    // it is new (running_log.h: only into the project's own file).
    void AppendToProjectLog(const std::string& entry);
    // Closes the local log, puts saveinfo.bin on the disk and, when the job added entries,
    // renews saveinfo.xml from it through a replacement file.
    void Finish();

    // What could not be written, one text for each log, in the order it happened.
    const std::vector<std::string>& Problems() const { return m_problems; }

private:
    using Step = RunningLog::Step;

    Step AppendEntry(platform::AppendFile& log, bool openedAnew, const std::string& entry);
    // The shape of saveinfo.bin's first size bytes; none when they cannot be read.
    static std::optional<SavedFilesLogScan::Result> ScanProjectLog(const platform::AppendFile& log,
                                                                   std::uint64_t size);
    // Brings saveinfo.bin, of size bytes, to its head and whole entries: cut back to them, or
    // begun with its head; size becomes its size then. One that cannot be read is kept aside
    // (Reopen). Its lock is held.
    Step MakeProjectLogWhole(platform::AppendFile& log, std::uint64_t& size);
    // saveinfo.xml made anew from what is whole of saveinfo.bin, closed.
    void RenewProjectLog();
    Step RenewClosedLog(platform::AppendFile& log, bool openedAnew);
    void NoteLocalProblem();
    void NoteRunningProblem();
    void NoteRenewalProblem();

    std::string m_projectLog;
    std::string m_localLog;
    std::unique_ptr<platform::ReplacementFile> m_localFile;
    std::unique_ptr<platform::AppendFile> m_local;
    std::uint64_t m_localSize = 0;
    std::vector<std::string> m_problems;
    RunningLog m_running;
    // The running log's size after this job's last entry; the log is looked at again when it
    // has another size, as after another save's entries, or is another file.
    std::uint64_t m_runningEnd = 0;
    bool m_runningKnown = false;
    bool m_appended = false;
    bool m_localFailed = false;
    bool m_runningFailed = false;
};
