#pragma once
// A combo box: CBS_DROPDOWN (an edit over a list) or CBS_DROPDOWNLIST (a list only), sorted with
// CBS_SORT. Text the user types is never added to the list. CBN_SELCHANGE reports a selection
// the user makes; the program's own selections are not reported.
#include <QRect>
#include <string>

#include "framework/text_items.h"

class QComboBox;

class CComboBox : public CTextListWnd {
public:
    // rect's height is that of the dropped list; the closed box takes the height of its font.
    BOOL Create(UINT style, const QRect& rect, CWnd* parent, UINT id);

    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);  // -1: at the end; not sorted
    int DeleteString(int index);                           // answers the number left
    void ResetContent();
    std::string GetLBText(int index) const { return m_items.Text(index); }
    int GetLBTextLen(int index) const { return TextLength(index); }

    // The selection: CB_ERR when nothing is selected. SetCurSel(-1) clears it; a bad index
    // clears it too and answers CB_ERR.
    int GetCurSel() const;
    int SetCurSel(int index);
    // Selects the entry that FindString finds; leaves the selection when there is none.
    int SelectString(int start, const std::string& text);

    // The edit's text; in a drop-down list the selected entry's text. Setting it changes only
    // the edit of a drop-down.
    std::string GetWindowText() const override;
    void SetWindowText(const std::string& text) override;

    // After a change of font: the closed box takes the font's height again.
    void FitToFont();
    QComboBox* ComboBox() const;

private:
    bool IsEditable() const;
    // Runs a change of the program's without a notification.
    template <typename Change>
    auto Quietly(Change change);
    template <typename Insert>
    int Inserting(Insert insert);
    void OnSelectionChanged(int index);

    std::string m_editText;  // the bytes the edit was given last
    int m_droppedHeight = 0;
    bool m_quiet = false;
};
