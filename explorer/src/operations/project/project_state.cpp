/*
 * Defines the run-wide project globals with their starting values, which ResetProjectState
 * restores one by one.
 */
#include "operations/project/project_state.h"

// 2 is the ordinary user's value, so a run starts without administrator rights.
int userRole = 2;
int superAdministrator = 2;
std::string settingsPath;
std::string saveInfoPath;
std::string browsedFolder;
bool zipAllowed = false;
session* ownSession = nullptr;
std::string startDirectory;
bool columnsBuilt = false;

void ResetProjectState() {
    userRole = 2;
    superAdministrator = 2;
    settingsPath.clear();
    saveInfoPath.clear();
    browsedFolder.clear();
    zipAllowed = false;
    ownSession = nullptr;
    startDirectory.clear();
    columnsBuilt = false;
}

bool IsAdministrator() {
    return userRole == 1;
}

bool IsSuperAdministrator() {
    return superAdministrator == 1;
}
