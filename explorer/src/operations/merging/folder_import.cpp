/*
 * Reads the lines of a folder-import text and applies each one to one index level of the current
 * session: ADD creates the missing folders along a path of names, and DELETE removes the path's
 * last folder when it has no child folders and no documents. The constructor takes the level's
 * folders by parent and shown name, the child count of every folder, and the folders that
 * documents refer to. Create and Delete keep these maps current, so each line sees the changes of
 * the lines before it without asking the kernel again. Errors are collected per line and never
 * stop the import.
 */
#include "operations/merging/folder_import.h"

#include <functional>

#include "nuvcore/nuvcore.h"
#include "operations/folders/folder_use.h"
#include "operations/kernel_text.h"
#include "operations/merging/split_string.h"
#include "operations/project/kernel_calls.h"
#include "platform/text_encoding.h"

namespace {

// The longest names the kernel keeps whole in a new folder.
constexpr std::size_t kBaseIndexNameLimit = 499;
constexpr std::size_t kSubIndexNameLimit = 255;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A name or text of the file as shown, and as new folders are named: UTF-8, read as
// Windows-1252 when it is not.
std::string Shown(std::string_view text) { return platform::ShownUtf8(text); }

// The longest quote of the file's texts in an error; a longer one is cut and ends in "...".
constexpr std::size_t kQuoteLength = 200;

// A text as shown, as an error quotes it.
std::string Quote(const std::string& shown) {
    // The cut falls on a whole-character boundary within 200 bytes; a 250-byte text keeps its
    // whole characters up to 200 bytes plus "...", while a 150-byte text is returned as it is.
    const std::string_view cut = platform::CutToWholeCharacters(shown, kQuoteLength);
    return cut.size() == shown.size() ? shown : std::string(cut) + "...";
}

enum class Operation { Add, Delete, Unknown };

Operation OperationOf(const std::string& column) {
    // Operation names match exactly and case-sensitively, so "add" or " ADD" is Unknown.
    if (column == "ADD") return Operation::Add;
    if (column == "DELETE") return Operation::Delete;
    return Operation::Unknown;
}

// Calls visit(name) for each name of the line's path, up to a name after an empty column,
// which ends the path; answers whether the path ended so. visit returns false to stop.
template <typename Visit>
bool WalkNames(const std::vector<std::string>& columns, Visit&& visit) {
    // Column 0 is the operation. With ADD,A,,B the name A is visited, the empty column sets gap,
    // and B after it returns true; with ADD,A,B, a trailing empty column sets gap but nothing
    // follows, so the result is false.
    bool gap = false;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        if (columns[i].empty()) {
            gap = true;
        } else if (gap) {
            return true;
        } else if (!visit(columns[i])) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool FolderImportText(std::string& bytes) {
    if (bytes.find('\0') != std::string::npos) return false;
    // The mark is removed only at the very start; one found further on stays in the text.
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.erase(0, kUtf8ByteOrderMark.size());
    return true;
}

std::size_t FolderImport::KeyHash::operator()(const Key& key) const {
    // Both fields are hashed because Key equality compares both parent and name.
    return std::hash<const void*>()(key.parent) ^ (std::hash<std::string>()(key.name) << 1);
}

FolderImport::FolderImport(int level) : m_base(level == 0) {
    session* s = kernel::CurrentSession();
    if (!s) return;
    // A level k above 0 picks sub-index type k - 1, so FolderImport(2) takes type 1.
    if (!m_base) m_subType = nuvGetSubIndexType(level - 1);
    auto take = [this](void* folder, bool inLevel) {
        const void* parent = nuvGetIndexParent(folder);
        // Child counts are kept for folders of both kinds, whatever the level, so Delete can
        // refuse a folder that has any child.
        if (parent) ++m_children[parent];
        const char* name = nuvGetIndexListName(folder);
        // Only named folders of the level can be found by name; a folder without a name is still
        // counted as a child.
        if (inLevel && name) m_byName[{parent, Shown(name)}].push_back(folder);
    };
    for (base_index* f = s->baseIndices; f; f = f->next) take(f, m_base);
    for (sub_index* f = s->subIndices; f; f = f->next) take(f, !m_base && f->type == m_subType);
    // Taken once, because the import changes no documents, so the set serves every line.
    m_referred = FoldersReferredToByDocuments();
}

void FolderImport::ImportText(std::string_view text) {
    std::vector<std::string> lines;
    SplitString(lines, text, "\n\r", true, true);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::vector<std::string> columns;
        SplitString(columns, lines[n], ",", false, true);
        const int line = static_cast<int>(n);
        // A line with more than 16 columns is skipped whole with an error; it is not cut down to
        // 16.
        if (columns.size() > kMaxImportColumns) {
            AddError(line, "Teveel kolommen. Maximaal " + std::to_string(kMaxImportColumns) +
                               " kolommen toegestaan");
            continue;
        }
        // Every line starts from the level's roots.
        ImportFolderLine(line, nullptr, columns);
    }
}

void FolderImport::ImportFolderLine(int n, void* parent, const std::vector<std::string>& columns) {
    if (columns.empty()) return;
    const Operation operation = OperationOf(columns.front());
    if (operation == Operation::Unknown) {
        AddError(n, "Onbekende bewerking: " + Quote(Shown(columns.front())));
        return;
    }
    // Lengths are checked before anything is created, so an ADD line with one name that is too
    // long creates none of its folders.
    if (operation == Operation::Add && !NamesFit(n, columns)) return;
    void* current = parent;
    std::string path;
    bool known = true;
    const bool gapped = WalkNames(columns, [&](const std::string& column) {
        // The name is looked up and created in stored form, with '<' and '>' as '-', as the
        // kernel's setters store it.
        const std::string name = StoredText(Shown(column));
        void* folder = Find(current, name);
        // DELETE never creates a folder: an unknown name along the path records an error and ends
        // the walk.
        if (!folder && operation == Operation::Delete) {
            AddError(n, "Te verwijderen folder niet bekend: " + Quote(path + Shown(column)));
        } else if (!folder) {
            folder = Create(current, name);
        }
        // A Create that gives null also ends the walk with known false, so no later name of the
        // line is tried.
        known = folder != nullptr;
        if (!known) return false;
        current = folder;
        // path keeps the shown names, each followed by '/', for the error quotes.
        path += Shown(column) + "/";
        return true;
    });
    // The names before the gap have already been walked, so an ADD line has created those folders
    // by the time this error is recorded.
    if (gapped) {
        AddError(n, "Ontbrekende folder naam. Rest van de regel wordt niet geimporteerd");
        return;
    }
    // Only the last folder of the path is deleted: with DELETE,A,B it is B, and A stays.
    if (known && operation == Operation::Delete && current) Delete(n, current, path);
}

std::size_t FolderImport::NameLimit() const {
    return m_base ? kBaseIndexNameLimit : kSubIndexNameLimit;
}

bool FolderImport::NamesFit(int n, const std::vector<std::string>& columns) {
    bool fit = true;
    WalkNames(columns, [&](const std::string& column) {
        const std::string name = Shown(column);
        if (name.size() <= NameLimit()) return true;
        AddError(n, "Folder naam is te lang. Maximaal " + std::to_string(NameLimit()) +
                        " karakters toegestaan: " + Quote(name));
        fit = false;
        return false;
    });
    return fit;
}

void* FolderImport::Find(const void* parent, const std::string& name) const {
    auto found = m_byName.find({parent, Shown(name)});
    // With several folders of one name under one parent, the front one, the newest, is taken.
    return found == m_byName.end() || found->second.empty() ? nullptr : found->second.front();
}

void* FolderImport::Create(void* parent, const std::string& name) {
    void* folder = m_base ? static_cast<void*>(nuvInsertBaseIndex(name.c_str(),
                                                                  static_cast<base_index*>(parent)))
                          : static_cast<void*>(nuvInsertSubIndex(
                                name.c_str(), static_cast<sub_index*>(parent), m_subType));
    if (!folder) return nullptr;
    std::vector<void*>& equal = m_byName[{parent, Shown(name)}];
    // Put in front so that Find takes the folder just created over older ones with the same name.
    equal.insert(equal.begin(), folder);
    // A root has no parent whose count could change.
    if (parent) ++m_children[parent];
    return folder;
}

void FolderImport::Delete(int n, void* folder, const std::string& path) {
    // A folder with a child folder of either kind is refused; operator[] gives 0 for a folder that
    // was never counted.
    if (m_children[folder] != 0) {
        m_errors.push_back("\xE2\x80\x9CRegel " + std::to_string(n) +
                           ": Folder kan niet worden verwijderd. De folder bevat onderliggende "
                           "folder: " +
                           Quote(path));
        return;
    }
    // A folder that any document referred to when the import began is refused.
    if (m_referred.count(folder)) {
        AddError(n,
                 "Folder kan niet worden verwijderd. De folder bevat documenten: " + Quote(path));
        return;
    }
    nuvDeleteSubIndex(folder);
    const void* parent = nuvGetIndexParent(folder);
    // The parent loses a child, so a later line can delete it too: DELETE,A,B followed by DELETE,A
    // removes both when neither holds documents.
    if (parent) --m_children[parent];
    std::vector<void*>& equal = m_byName[{parent, Shown(nuvGetIndexListName(folder))}];
    // Only this folder leaves its name list, so siblings with the same name can still be found.
    equal.erase(std::remove(equal.begin(), equal.end(), folder), equal.end());
}

void FolderImport::AddError(int n, const std::string& text) {
    m_errors.push_back("Regel " + std::to_string(n) + ": " + text);
}
