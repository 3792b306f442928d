#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/kernel_messages.h"
#include "res/resource.h"

namespace {

void SetFolder(const char* variable, const QString& path) {
    QDir().mkpath(path);
    setenv(variable, QFile::encodeName(path).constData(), 1);
}

// HOME and the user's folders (profile, data, cache, documents) in a folder of this run, so
// that no test reads or writes the real home. Qt takes the documents folder from the
// user-dirs file in the configuration folder, else from HOME.
void UseScratchHome(const QDir& scratch) {
    SetFolder("HOME", scratch.filePath("home"));
    SetFolder("XDG_CONFIG_HOME", scratch.filePath("home/.config"));
    SetFolder("XDG_DATA_HOME", scratch.filePath("home/.local/share"));
    SetFolder("XDG_CACHE_HOME", scratch.filePath("home/.cache"));
    const QString documents = scratch.filePath("home/Documents");
    SetFolder("XDG_DOCUMENTS_DIR", documents);
    QFile userDirs(scratch.filePath("home/.config/user-dirs.dirs"));
    if (userDirs.open(QIODevice::WriteOnly)) {
        userDirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents) + "\"\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    UseScratchHome(QDir(scratch.path()));
    QApplication application(argc, argv);
    RegisterNuvResources();
    InstallKernelMessageHook();
    return RUN_ALL_TESTS();
}
