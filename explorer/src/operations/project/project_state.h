#pragma once
// project/ holds the open project and its runs: the state that the open sets (here), the program
// runs that have the project open (program_runs.h), the frame's calls into the kernel
// (kernel_calls.h), the checks that a command's project is open, read whole and able to take
// stored files (open_project_required.h), whether a place lies in the project
// (inside_project.h) and the question for a project path longer than recommended
// (path_length.h).
//
// The state that the project open sets for the whole run.
#include <string>

struct session;

// 1 for an administrator, 2 for an ordinary user; never 0.
extern int userRole;
// 1 for a super-administrator (who has userRole 1 too), else 2.
extern int superAdministrator;
// The view-settings file of the project; empty until the project open sets it.
extern std::string settingsPath;
// The saved-files log of the project; empty until the project open sets it.
extern std::string saveInfoPath;
// The folder last selected in a folder browser that has BrowseFolderCallback.
extern std::string browsedFolder;
// The marker ENABLEZIP is in the project folder.
extern bool zipAllowed;
// The session of this run's project, as the project open read it.
extern session* ownSession;
// The working directory when the project open read the project: the marker NEW there chose
// the numbering of new documents, and a later read of another project must find the same.
extern std::string startDirectory;
// Set each time the document list builds its columns; the project open runs while it is
// clear.
extern bool columnsBuilt;

// Everything above as at the start of the program.
void ResetProjectState();

bool IsAdministrator();
bool IsSuperAdministrator();
