#pragma once
// A name the program writes under, where something that is no file of the program's kind stands:
// a folder, a pipe, a device, or a link that leads to one. The program leaves it as it stands and
// writes nothing there; the user is told so, once a session for each name.
#include <string>

// Tells the user when what stands under path (the system's form), links followed, is no
// regular file; nothing when nothing is there or a regular file is.
void TellIfNameLeft(const std::string& path);

void ResetNameLeftState();
