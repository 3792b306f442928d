#pragma once
// A dialog that lists, in its list box 1006, the places where a document is filed: for each
// position of a folder's list that holds the document, a line naming the index, one with the
// folder's path from its root, and an empty line.
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/dialog.h"

class CListBox;
struct document;

class CSameFileBase : public CDialog {
public:
    CSameFileBase(UINT templateId, CWnd* parent);

    // Adds the lines of folder and of every folder below it, in pre-order, under the current
    // filters. mapText is "Map: " and the path of folder's parent; folder's name is written at
    // pathPosition. widest grows to the widest line added.
    virtual void AddLocations(void* folder, document* doc, const std::string& indexText,
                              std::string& mapText, std::size_t pathPosition, int& widest);
    // The width in pixels of the text in the list's font, with a margin.
    virtual int TextWidth(const std::string& text);

protected:
    BOOL OnInitDialog() override;

    CListBox* m_list = nullptr;

private:
    // Reads the child folders and the folders holding doc once, so that a walk of the trees
    // costs their folders, not folders times documents.
    void PrepareLocations(document* doc);

    const document* m_prepared = nullptr;
    std::unordered_map<const void*, std::vector<void*>> m_children;
    std::unordered_map<const void*, int> m_holding;  // how often each folder's list holds doc
};
