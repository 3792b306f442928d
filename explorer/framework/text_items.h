#pragma once
// The entries of a list box or of a combo box's list, kept in the rows of the control's model:
// each entry a text (the program's bytes, shown through the text codec) with item data. A
// sorted list puts an added text in alphabetical order without regard to letter case, and the
// searches ignore letter case too, as the Windows controls do.
#include <QString>
#include <string>

#include "framework/win_types.h"
#include "framework/window.h"

class QAbstractItemModel;

namespace fw {

class TextItems {
public:
    void Attach(QAbstractItemModel* model, bool sorted);

    int Count() const;
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    // Adds the text at its sorted place, or at the end of an unsorted list; answers its index.
    int Add(const std::string& text);
    // Inserts the text at index (-1: at the end) whatever the sorting; -1 past the end.
    int Insert(int index, const std::string& text);
    // Removes an entry; answers the number left, or -1 for a bad index.
    int Remove(int index);
    void Clear();

    std::string Text(int index) const;  // empty for a bad index
    QString ShownText(int index) const;
    DWORD_PTR Data(int index) const;    // DWORD_PTR(-1) for a bad index, as CB_ERR and LB_ERR
    bool SetData(int index, DWORD_PTR data);

    // The first entry after start (-1: from the top), going on from the top after the last,
    // whose text equals text (exact) or begins with it, ignoring letter case; -1 when none.
    int Find(int start, const std::string& text, bool exact) const;

private:
    int SortedPosition(const QString& text) const;

    QAbstractItemModel* m_model = nullptr;
    bool m_sorted = false;
};

}  // namespace fw

// What list boxes and combo boxes answer alike about their entries. Indices count from 0; -1
// (LB_ERR, CB_ERR) stands for a failure or for none.
class CTextListWnd : public CWnd {
public:
    int GetCount() const { return m_items.Count(); }
    DWORD_PTR GetItemData(int index) const { return m_items.Data(index); }
    int SetItemData(int index, DWORD_PTR data) { return m_items.SetData(index, data) ? 0 : -1; }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    // Searches after start (-1: from the top), going round, ignoring letter case: an entry
    // beginning with text, or equal to it.
    int FindString(int start, const std::string& text) const { return m_items.Find(start, text, false); }
    int FindStringExact(int start, const std::string& text) const { return m_items.Find(start, text, true); }

protected:
    int TextLength(int index) const {
        return m_items.IsValid(index) ? static_cast<int>(m_items.Text(index).size()) : -1;
    }

    fw::TextItems m_items;
};
