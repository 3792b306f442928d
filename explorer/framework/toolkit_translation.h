#pragma once
// The toolkit's own texts in Dutch: the file dialogs, the folder browser and the questions
// and buttons Qt writes itself. The program's texts are its own and are never translated.
#include <QString>

class QTranslator;

namespace fw {

// The folder where the toolkit keeps its translations.
QString ToolkitTranslationsFolder();

// Loads the Dutch translation of the toolkit's base module from folder and installs it in the
// application, which owns it (deleting it takes it out again). Null when folder holds no such
// translation: the toolkit's dialogs then stay English.
QTranslator* InstallToolkitTranslation(const QString& folder);

}  // namespace fw
