#pragma once
// A dialog that lists, in its list box 1006, the places where a document is filed: for each
// folder that lists it, a line naming the index, one with the folder's path from its root,
// and an empty line.
#include <string>

#include "framework/dialog.h"

class CListBox;
struct document;

class CSameFileBase : public CDialog {
public:
    CSameFileBase(UINT templateId, CWnd* parent);

    // Adds the three lines of every folder that lists doc, under the current filters, in the
    // order of the folder trees: the base index, then each sub-index type. widest grows to the
    // widest line added.
    virtual void AddLocations(document* doc, int& widest);
    // The width in pixels of the text in the list's font, with a margin.
    virtual int TextWidth(const std::string& text);

protected:
    BOOL OnInitDialog() override;

    CListBox* m_list = nullptr;
};
