#pragma once
// Gives the operations the dialogs they ask their questions in: the same-file question and the
// metadata form of the add pipeline. At start, before the first window.
void InstallOperationWindows();
