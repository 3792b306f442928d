#pragma once
// Messages of the kernel are shown in the program's message box.
void InstallKernelMessageHook();
