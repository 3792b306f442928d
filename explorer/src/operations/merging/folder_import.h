#pragma once
// The folder import: lines of "ADD" or "DELETE" and folder names from a root downwards, which
// create every missing folder along the path or unlink the last one. Errors do not stop the
// import; they are collected, numbered by line. Free of Qt, so plain tools can run it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sub_index_type;

// At most this many columns per line: the operation and 15 names.
constexpr int kMaxImportColumns = 16;

// The text of an import file's bytes, read in text mode: false when they hold a NUL byte (a
// UTF-16 or binary file); a UTF-8 byte order mark at the start is dropped.
bool FolderImportText(std::string& bytes);

// One import into the folders of one index level of the current session. Names are looked up
// among the level's folders only, by the text shown for them, so a name written in UTF-8 and
// the same name in Windows-1252 find the same folder; a new folder gets the name as shown, so
// the store stays UTF-8. Errors quote at most 200 bytes of a text of the file.
class FolderImport {
public:
    // level: 0 the base index, k the sub-index type k - 1 (as the folder tree counts them).
    explicit FolderImport(int level);

    // Every line of the text, numbered from 0 after the split.
    void ImportText(std::string_view text);
    // One line: the operation, then the folder names below parent (null: the level's roots).
    void ImportFolderLine(int n, void* parent, const std::vector<std::string>& columns);

    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    struct Key {
        const void* parent;
        std::string name;  // as shown
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::size_t NameLimit() const;
    // False, with the error, when a name the line would create does not fit a new folder.
    bool NamesFit(int n, const std::vector<std::string>& columns);
    // The folder of the level below parent with the name; the newest of equal ones.
    void* Find(const void* parent, const std::string& name) const;
    void* Create(void* parent, const std::string& name);
    void Delete(int n, void* folder, const std::string& path);
    void AddError(int n, const std::string& text);

    bool m_base;
    sub_index_type* m_subType = nullptr;
    // The level's folders by parent and shown name, newest first.
    std::unordered_map<Key, std::vector<void*>, KeyHash> m_byName;
    // How many folders of either kind have the folder as parent, whatever the filter shows.
    std::unordered_map<const void*, int> m_children;
    std::unordered_set<const void*> m_referred;
    std::vector<std::string> m_errors;
};
