/*
 * Both roles start at 2, not held; only the value 1 grants one.
 */
#include "project_state.h"

int userRole = 2;
int superAdministrator = 2;
std::string settingsPath;

bool IsAdministrator() {
    return userRole == 1;
}

bool IsSuperAdministrator() {
    return superAdministrator == 1;
}
