/*
 * Routes every text the kernel reports to an OK-only message box.
 */
#include "app/kernel_messages.h"

#include "nuvcore/utils.h"
#include "framework/prompts.h"
#include "operations/kernel_text.h"

void InstallKernelMessageHook() {
    NUVKernel::SetMessageHook([](const char* text) { fw::ShowMessageBox(Text(text), MB_OK); });
}
