#pragma once
// The document list's icon cache: a small and a large image list and one key per image
// (".pdf", and "*", "." and the lock icon's key), handing out image positions by key. Keys
// match without regard to letter case. Icons come from the desktop's icon theme, looked up
// by the file type that the key's extension names.
#include <QIcon>
#include <string>
#include <vector>

#include "framework/image_list.h"

class CShellList {
public:
    CShellList() = default;
    virtual ~CShellList();
    CShellList(const CShellList&) = delete;
    CShellList& operator=(const CShellList&) = delete;

    // New image lists and no keys, then the default icons.
    void Reset();
    // "*" (a file of unknown type) at 0 and "." (a folder) at 1.
    void AddDefaultIcons();
    // Appends both icons and the key; answers the new entry's position. The type name is not
    // kept.
    int AddIcon(const QIcon& large, const QIcon& small, const std::string& typeName,
                const std::string& key);
    // The position of the first entry whose key matches, or -1.
    int FindKey(const std::string& key) const;
    // The icons with that number of a system icon file ("shell32.dll": 0 a file, 3 a folder);
    // the type name is empty.
    void ExtractIcons(const std::string& file, int iconNumber, QIcon& large, QIcon& small,
                      std::string& typeName);
    // The desktop's icons and type name for a file named by the key; where the desktop has no
    // icon, the "*" icon.
    void GetShellIcons(const std::string& key, QIcon& large, QIcon& small, std::string& typeName);
    // FindKey, else the desktop's icons added under the key.
    int GetIconIndex(const std::string& key);

    int GetCount() const { return static_cast<int>(m_keys.size()); }
    CImageList& SmallImages() { return m_smallImages; }
    CImageList& LargeImages() { return m_largeImages; }

private:
    std::vector<std::string> m_keys;
    std::vector<std::string> m_lowerKeys;  // m_keys in lower case, for FindKey
    CImageList m_smallImages;
    CImageList m_largeImages;
};
