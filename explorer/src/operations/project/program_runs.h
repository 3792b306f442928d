#pragma once
// The program runs that have a project open: explorers of several users on a shared folder,
// which the lock file (only advisory) warns of but does not keep out. Each run holds a sign in
// the project's sys folder for exactly as long as it has the project open (platform/run_sign.h),
// so that what one run decides about another (may it still list a document? is this backup of
// a session still running?) rests on what runs now, not on a file that the first run to close
// removes.
#include <memory>
#include <string>

#include "platform/run_sign.h"

// A run's sign in a project folder (as the open names it), for as long as this lives. It lies
// beside the store, in the folder that sys leads to (a link there to a folder elsewhere
// included); a project whose sys leads to no folder, or may not be written, gets none.
class ProjectRunSign {
public:
    explicit ProjectRunSign(const std::string& projectFolder);
    ProjectRunSign(const ProjectRunSign&) = delete;
    ProjectRunSign& operator=(const ProjectRunSign&) = delete;

    // Whether a run other than this one has the project open: a sign of it is held, or cannot be
    // tested. Signs of ended runs are cleared away on the way.
    bool OtherRunOpen() const;
    // Lets go of the sign without removing it: for a process forked from this run.
    void Abandon() { m_sign.Abandon(); }
    // Whether the sign is of the project in projectFolder.
    bool Of(const std::string& projectFolder) const;

private:
    std::string m_base;
    platform::RunSign m_sign;
};

// This run opens the project in projectFolder: its sign is made, before anything of the project
// is read.
void BeginProjectRun(const std::string& projectFolder);
// Whether a run other than this one has the project of the store at storePath open now.
bool OtherProgramRunOpen(const std::string& storePath);
// This run lets go of its project: its sign goes.
void EndProjectRunSign();

// The session backup at backupPath is this run's: its open made it or renewed it.
void NoteSessionBackupOfThisRun(const std::string& backupPath);
// Whether the session backup is still the file this run's open made or renewed.
bool SessionBackupIsThisRuns();

// No project run, as at program start; a sign this process holds is let go, not removed, for it
// may be that of the process this one was forked from.
void ResetProgramRunsState();
