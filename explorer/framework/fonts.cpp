/*
 * Builds fonts for the faces the resources name, after registering sans-serif fallbacks for the
 * Windows dialog faces so Qt can use whichever is installed.
 */
#include "framework/fonts.h"

#include <QStringList>

#include "framework/text_codec.h"

namespace fw {

QFont MatchingFont(const std::string& face) {
    // The lambda runs once, on the first call, so the substitution table is filled before any font
    // is made.
    static const bool substituted = [] {
        const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};
        for (const char* name : {"Arial", "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2"}) {
            QFont::insertSubstitutions(QString::fromLatin1(name), sans);
        }
        return true;
    }();
    (void)substituted;
    QFont font(FromAnsi(face));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace fw
