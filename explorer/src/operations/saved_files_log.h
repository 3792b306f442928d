#pragma once
// The saved-files logs: one savedFile entry per copy a save job made, in the local log beside
// the copies (saveinfo_local.xml, one per job) and in the project's running log (saveinfo.bin,
// which only grows, and saveinfo.xml, the same closed as a whole document).
#include <cstdio>
#include <string>

#include "platform/file_system.h"

struct document;
class IndexPaths;

// Opens a file named in the system's own form in a C stdio mode; null when it cannot be
// opened. Every file of the saving of copies is opened here.
std::FILE* OpenFile(const std::string& path, const char* mode);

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
    // Closes what is open; saveinfo.xml is renewed when the job added entries.
    ~SavedFilesLogs();
    SavedFilesLogs(const SavedFilesLogs&) = delete;
    SavedFilesLogs& operator=(const SavedFilesLogs&) = delete;

    // Creates saveinfo_local.xml anew in folder (ending in '/') with its head; when it cannot
    // be created the job writes no local entries.
    void OpenLocalSavedFilesLog(const std::string& folder);
    // Writes the local log's end line and closes it; nothing when none is open.
    void CloseLocalSavedFilesLog();
    // The entry in the local log, when one is open.
    void WriteSavedFileEntry(const std::string& entry);
    // The entry at the end of saveinfo.bin, in text mode; the file starts with the head when
    // it is new.
    void AppendToProjectLog(const std::string& entry);

private:
    void RenewProjectLog();

    std::string m_binaryLog;
    std::string m_projectLog;
    std::FILE* m_local = nullptr;
    std::FILE* m_running = nullptr;
    bool m_appended = false;
};
