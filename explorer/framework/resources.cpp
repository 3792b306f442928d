/*
 * Keeps every resource table in one static Tables object built on first use, each table a map from
 * id to resource. The Add functions overwrite any entry already under an id. The Find functions
 * answer a pointer into the map, or null or an empty value when the id is absent. Adding again
 * under the same id changes what an earlier pointer points to.
 */
#include "framework/resources.h"

#include <map>

namespace fw {
namespace {

struct Tables {
    std::map<UINT, MenuResource> menus;
    std::map<UINT, AccelResource> accelerators;
    std::map<UINT, ToolbarResource> toolbars;
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::string> strings;
    std::map<UINT, QString> bitmaps;
};

Tables& TheTables() {
    static Tables tables;
    return tables;
}

template <typename T>
const T* Find(const std::map<UINT, T>& table, UINT id) {
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

// A resource under its own id; one added before under that id goes.
template <typename T>
void Add(std::map<UINT, T>& table, T resource) {
    const UINT id = resource.id;
    table[id] = std::move(resource);
}

}  // namespace

void AddMenu(MenuResource menu) { Add(TheTables().menus, std::move(menu)); }
void AddAccelerators(AccelResource table) { Add(TheTables().accelerators, std::move(table)); }
void AddToolbar(ToolbarResource toolbar) { Add(TheTables().toolbars, std::move(toolbar)); }
void AddDialog(DialogTemplate dialog) { Add(TheTables().dialogs, std::move(dialog)); }

void AddStrings(const std::vector<std::pair<UINT, std::string>>& strings) {
    for (const auto& [id, text] : strings) TheTables().strings[id] = text;
}

void AddBitmap(UINT id, QString path) {
    TheTables().bitmaps[id] = std::move(path);
}

const MenuResource* FindMenu(UINT id) { return Find(TheTables().menus, id); }
const AccelResource* FindAccelerators(UINT id) { return Find(TheTables().accelerators, id); }
const ToolbarResource* FindToolbar(UINT id) { return Find(TheTables().toolbars, id); }
const DialogTemplate* FindDialog(UINT id) { return Find(TheTables().dialogs, id); }

QString FindBitmap(UINT id) {
    const QString* path = Find(TheTables().bitmaps, id);
    return path ? *path : QString();
}

// text is set on a miss too, so a caller's old value never survives.
bool LoadString(UINT id, std::string& text) {
    const std::string* found = Find(TheTables().strings, id);
    text = found ? *found : std::string();
    return found != nullptr;
}

std::string LoadString(UINT id) {
    std::string text;
    LoadString(id, text);
    return text;
}

// Skips n newlines, then takes the text up to the next newline or the end. For
// "Open\nSave\nClose", n 1 gives "Save", n 2 gives "Close" and n 3 gives empty; n 0 or below gives
// "Open".
std::string SubString(const std::string& text, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos) return std::string();
        ++start;
    }
    std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace fw
