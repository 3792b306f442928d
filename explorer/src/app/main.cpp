#include <QApplication>

#include "app/kernel_messages.h"
#include "app/nuv_app.h"
#include "framework/toolkit_translation.h"
#include "platform/process.h"
#include "res/resource.h"

int main(int argc, char** argv) {
    // A full file-size limit or a closed pipe fails the write, which says so, instead of
    // ending the program with its edits, its lock and a temporary left behind.
    platform::IgnoreWriteSignals();
    QApplication application(argc, argv);
    // The run ends when the main window is destroyed, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first window, so that every dialog of the toolkit speaks Dutch; without the
    // translation they stay English.
    fw::InstallToolkitTranslation(fw::ToolkitTranslationsFolder());
    RegisterNuvResources();
    InstallKernelMessageHook();
    return theApp.Run(argc, argv);
}
