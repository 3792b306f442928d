#pragma once
// Opening the project, once per run: where it lies (server mode lets the user pick it), the
// marker files and the role flags, for administrators the template check and the store
// folders, the path-length question, the lock check, the session backup with the backups of
// the conversions record (or the restore question), and the reading through the kernel. The
// document list's start-up load runs it and does the list's own work around it.
#include <functional>
#include <optional>
#include <string>

class IDualProgressCallBack;

// The busy display's text while a project is read.
inline constexpr const char* kLoadingText = "Loading...";

// The project folder as the open names its files (no separator at its end), and the project
// path that the path-length question counts: the working directory with a backslash
// appended, or the folder picked in server mode as it was picked.
struct ProjectLocation {
    std::string folder;
    std::string path;
};

// The working directory as the system names it (without a separator at its end but for the
// root) and its project path.
ProjectLocation WorkingDirectoryLocation();

// The project of the run: with the marker SERVER in the working directory the one the user
// picks in the folder browser, else the working directory. A picked folder that holds the
// marker SJABLOONBEHEERDER and a systematics goes to the template editor instead (nullopt);
// a cancelled browser ends the process.
std::optional<ProjectLocation> LocateProject();

// Opens the project at location: settingsPath and saveInfoPath are set, readViewSettings
// (may be empty) reads the view settings, then the markers set the roles; an administrator's
// project must hold the three template files (each missing one is named) and gets the store
// folders; the kernel's log channels go on; OpenProjectFolder; and ownSession becomes the
// project read with progress repainted on every 15th element. A project file that could not
// be read whole is named at once. False when a template file is missing: then nothing beyond
// the view settings and the roles is touched.
bool OpenProject(const ProjectLocation& location, IDualProgressCallBack& progress,
                 const std::function<void()>& readViewSettings = {});

// The path-length question for projectPath, the lock check, and the session backup with the
// backups of the conversions record, or the restore question when a backup is left over (a
// restore shows its work on progress). True when a fresh session backup was made; false for an
// empty path. Where the user declines the process ends.
bool OpenProjectFolder(const std::string& projectPath, IDualProgressCallBack& progress);
