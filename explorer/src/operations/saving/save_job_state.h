#pragma once
// The state of a save job that outlives its parts: what is saved, where to, and how far the
// job's window has got.
#include <string>

// 'e' for the current folder with every folder below it, 'f' for the selection.
extern char saveMode;
// The target the user chose; during a job the path of the copy being made.
extern std::string exportPath;
// For a selection: the chosen folder, ending in '/'.
extern std::string selectionTargetFolder;
// Set when the job's window is made, cleared when its job starts.
extern bool jobPending;
// 0 idle, 1 running, 2 done.
extern int saveJobState;

// Everything above as at the start of the program, with the system clock for the logs.
void ResetSaveJobState();
