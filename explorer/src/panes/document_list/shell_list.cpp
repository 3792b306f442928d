#include "panes/document_list/shell_list.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>

#include "framework/text_codec.h"

namespace {

constexpr UINT kImageListFlags = ILC_COLORDDB | ILC_MASK;
constexpr QRgb kBackground = 1;  // red 1, green 0, blue 0

std::string Lower(const std::string& text) {
    return fw::ToAnsi(fw::FromAnsi(text).toLower());
}

void Recreate(CImageList& images, int size) {
    images.DeleteImageList();
    images.Create(size, size, kImageListFlags, 1, 1000);
    images.SetBkColor(kBackground);
}

// Themes with icons of their own for the common file types, in the order of preference.
constexpr const char* kFileTypeThemes[] = {"breeze", "Adwaita"};

// Where the data folders keep icon themes, beside the places Qt already looks.
QStringList IconThemeFolders() {
    QStringList folders = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(data).filePath(QStringLiteral("icons"));
        if (!folders.contains(icons) && QFileInfo(icons).isDir()) folders.append(icons);
    }
    return folders;
}

// A desktop names its icon theme. A bare X server names only the base theme (hicolor), whose
// file-type icons are few, and Qt's offscreen platform names none, nor where themes lie: then
// the first installed theme of kFileTypeThemes stands behind the base theme.
void UseInstalledIconTheme() {
    static bool chosen = false;
    if (chosen) return;
    chosen = true;
    const QString named = QIcon::themeName();
    if (!named.isEmpty() && named != QLatin1String("hicolor")) return;
    const QStringList folders = IconThemeFolders();
    QIcon::setThemeSearchPaths(folders);
    for (const char* theme : kFileTypeThemes) {
        const QString index = QString::fromLatin1(theme) + QStringLiteral("/index.theme");
        for (const QString& folder : folders) {
            if (!QFileInfo::exists(QDir(folder).filePath(index))) continue;
            if (named.isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
            QIcon::setFallbackThemeName(QString::fromLatin1(theme));
            return;
        }
    }
}

QIcon ThemeIcon(std::initializer_list<QString> names) {
    UseInstalledIconTheme();
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull()) return icon;
    }
    return QIcon();
}

// The system icons the cache starts with: the theme's, else the style's own.
QIcon SystemIcon(int iconNumber) {
    QStyle* style = QApplication::style();
    switch (iconNumber) {
    case 0: {
        QIcon icon = ThemeIcon({QStringLiteral("unknown"), QStringLiteral("text-x-generic")});
        return icon.isNull() && style ? style->standardIcon(QStyle::SP_FileIcon) : icon;
    }
    case 3: {
        QIcon icon = ThemeIcon({QStringLiteral("folder")});
        return icon.isNull() && style ? style->standardIcon(QStyle::SP_DirClosedIcon) : icon;
    }
    default:
        return QIcon();
    }
}

}  // namespace

CShellList::~CShellList() {
    m_smallImages.DeleteImageList();
    m_largeImages.DeleteImageList();
}

void CShellList::Reset() {
    Recreate(m_smallImages, 16);
    Recreate(m_largeImages, 32);
    m_keys.clear();
    m_lowerKeys.clear();
    AddDefaultIcons();
}

void CShellList::AddDefaultIcons() {
    QIcon large, small;
    std::string typeName;
    ExtractIcons("shell32.dll", 0, large, small, typeName);
    AddIcon(large, small, typeName, "*");
    ExtractIcons("shell32.dll", 3, large, small, typeName);
    AddIcon(large, small, typeName, ".");
}

int CShellList::AddIcon(const QIcon& large, const QIcon& small, const std::string&,
                        const std::string& key) {
    // Both image lists take every icon (an empty image for none), so positions stay in step.
    m_smallImages.Add(small);
    m_largeImages.Add(large);
    m_keys.push_back(key);
    m_lowerKeys.push_back(Lower(key));
    return static_cast<int>(m_keys.size()) - 1;
}

int CShellList::FindKey(const std::string& key) const {
    const std::string lower = Lower(key);
    for (std::size_t i = 0; i < m_lowerKeys.size(); ++i) {
        if (m_lowerKeys[i] == lower) return static_cast<int>(i);
    }
    return -1;
}

void CShellList::ExtractIcons(const std::string& file, int iconNumber, QIcon& large, QIcon& small,
                              std::string& typeName) {
    typeName.clear();
    QIcon icon = Lower(file) == "shell32.dll" ? SystemIcon(iconNumber) : QIcon();
    large = icon;
    small = icon;
}

void CShellList::GetShellIcons(const std::string& key, QIcon& large, QIcon& small,
                               std::string& typeName) {
    static const QMimeDatabase mimeTypes;
    const QMimeType type = mimeTypes.mimeTypeForFile(QStringLiteral("file") + fw::FromAnsi(key),
                                                     QMimeDatabase::MatchExtension);
    QIcon icon;
    if (type.isValid() && !type.isDefault()) icon = ThemeIcon({type.iconName(), type.genericIconName()});
    small = icon.isNull() ? m_smallImages.ExtractIcon(0) : icon;
    large = icon.isNull() ? m_largeImages.ExtractIcon(0) : icon;
    typeName = type.isValid() ? fw::ToAnsi(type.comment()) : std::string();
}

int CShellList::GetIconIndex(const std::string& key) {
    int index = FindKey(key);
    if (index >= 0) return index;
    QIcon large, small;
    std::string typeName;
    GetShellIcons(key, large, small, typeName);
    return AddIcon(large, small, typeName, key);
}
