/*
 * Shared project state that the opening and other operations read; each role flag is 1 when
 * granted and 2 otherwise.
 */
#include "operations/project_state.h"

int userRole = 2;
int superAdministrator = 2;
std::string settingsPath;
std::string saveInfoPath;
std::string browsedFolder;
bool zipAllowed = false;
session* ownSession = nullptr;
bool columnsBuilt = false;

bool IsAdministrator() {
    return userRole == 1;
}

bool IsSuperAdministrator() {
    return superAdministrator == 1;
}
