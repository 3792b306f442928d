#include "framework/toolkit_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace fw {

QString ToolkitTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* InstallToolkitTranslation(const QString& folder) {
    // The one file by its whole name: the loader would otherwise settle for "qtbase.qm".
    const QString file = QDir(folder).filePath(QStringLiteral("qtbase_nl.qm"));
    if (!QFileInfo(file).isFile()) return nullptr;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator.release();
}

}  // namespace fw
