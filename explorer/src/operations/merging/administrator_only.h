#pragma once
// The merge and the folder import change the project in memory, for the store write at the
// close, and only an administrator's store is written then.

// True for an administrator; anyone else is told why not and gets false.
bool AdministratorOnly();
