#pragma once
// The commands that change the project's documents or folders need an open project: an
// administrator whose project lacked its templates has a window without one.

// True while a project is open; otherwise the user is told that none is and gets false.
bool RequireOpenProject();
