#pragma once
// A log of the project that only grows, entry by entry, and that several program runs may
// write at once (the saved-files log saveinfo.bin, the conversions record): the work on it is
// done under the log's lock, and only in the project's own file. A link under the log's name is
// never followed: it is kept aside under a name of its own, a new log is begun, and the user is
// told. A log that has other names too (a hard link, as a copy of the project made with cp -al
// leaves it) goes on in a copy of its own, so that the other names keep their bytes. A log that
// another program put in the place of the one open is opened anew.
#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace platform {
class AppendFile;
}

class RunningLog {
public:
    enum class Step { Done, Reopen, Failed };
    using Tell = std::function<void(const std::string& text)>;

    // path: the system's form. clock gives the time in the names of logs kept aside; tell
    // receives what the user is to be told.
    RunningLog(std::string path, platform::FileTime (*clock)(), Tell tell);
    ~RunningLog();
    RunningLog(const RunningLog&) = delete;
    RunningLog& operator=(const RunningLog&) = delete;

    const std::string& Path() const { return m_path; }

    // work on the log, open, locked and its own; openedAnew tells that the file is not the one
    // of the work before. Reopen from work has the log opened anew and work done once more.
    // True when work was done.
    bool With(const std::function<Step(platform::AppendFile& log, bool openedAnew)>& work);
    // Renames the log to a name of its own beside it, with label and the time, and tells the
    // user why (a clause after the log's name, "kon niet worden gelezen"): Reopen, so that a
    // new log is begun; Failed when it could not be renamed.
    Step KeepAside(const char* label, const std::string& why);
    // Puts what was appended on the disk; false when that failed, now or for a log that was
    // opened anew since.
    bool Sync();
    // Closes the log; what was appended since the last Sync reaches the disk in the system's
    // own time.
    void Close();

private:
    // Closes the open log, to be opened anew, once what was appended to it is on the disk.
    void Drop();

    std::string m_path;
    platform::FileTime (*m_clock)();
    Tell m_tell;
    std::unique_ptr<platform::AppendFile> m_log;
    bool m_openedAnew = false;
    bool m_worked = false;
    bool m_syncFailed = false;
};

// What the user is told of a log that could not take an entry, with the cause kept as the
// last failure: what it held stays.
std::string LogNotUpdatedText(const std::string& path);
