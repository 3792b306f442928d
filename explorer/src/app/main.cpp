#include <QApplication>

#include "app/kernel_messages.h"
#include "app/nuv_app.h"
#include "framework/toolkit_translation.h"
#include "res/resource.h"

int main(int argc, char** argv) {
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
