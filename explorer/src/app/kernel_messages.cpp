#include "app/kernel_messages.h"

#include "nuvcore/utils.h"
#include "framework/prompts.h"

void InstallKernelMessageHook() {
    NUVKernel::SetMessageHook([](const char* text) { fw::ShowMessageBox(text ? text : "", MB_OK); });
}
