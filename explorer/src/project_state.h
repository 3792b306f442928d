#pragma once
// The state that the project open sets for the whole run.
#include <string>

// 1 for an administrator, 2 for an ordinary user; never 0.
extern int userRole;
// 1 for a super-administrator (who has userRole 1 too), else 2.
extern int superAdministrator;
// The view-settings file of the project; empty until the project open sets it.
extern std::string settingsPath;

bool IsAdministrator();
bool IsSuperAdministrator();
