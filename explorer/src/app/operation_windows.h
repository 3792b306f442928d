#pragma once
// Gives the operations the dialogs they ask their questions in: the same-file question and the
// metadata form of the add pipeline. At the start of the program (CNuvApp::InitInstance),
// before the first window.
void InstallOperationWindows();
