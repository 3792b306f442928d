#pragma once
// The commands that change the project's documents or folders need an open project: an
// administrator whose project lacked its templates has a window without one.

// True while a project is open; otherwise the user is told that none is and gets false.
bool RequireOpenProject();

// Adding files needs the project read whole: nothing of a session whose project was not is
// written, so the files copied into its store would belong to no document. True when it was;
// otherwise the user is told why nothing is added and gets false.
bool RequireProjectReadWhole();
