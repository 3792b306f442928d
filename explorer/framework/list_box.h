#pragma once
// A list box of texts: one entry selected (the default), several (LBS_MULTIPLESEL: a click
// toggles an entry; LBS_EXTENDEDSEL: with Shift and Control) or none (LBS_NOSEL); sorted with
// LBS_SORT. With LBS_USETABSTOPS a tab in a text moves to the next tab stop. It scrolls
// sideways only as far as its horizontal extent. With LBS_NOTIFY, LBN_SELCHANGE reports a
// selection the user makes; the program's own selections are not reported.
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "framework/text_items.h"

class QListWidget;
class TabbedTextLayout;

class CListBox : public CTextListWnd {
public:
    CListBox();
    ~CListBox() override;

    BOOL Create(UINT style, const QRect& rect, CWnd* parent, UINT id);

    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);  // -1: at the end; not sorted
    int DeleteString(int index);                           // answers the number left
    void ResetContent();
    std::string GetText(int index) const { return m_items.Text(index); }
    void GetText(int index, std::string& text) const { text = GetText(index); }
    int GetTextLen(int index) const { return TextLength(index); }
    // Selects the entry FindString finds (in a single-selection list); LB_ERR when none.
    int SelectString(int start, const std::string& text);

    // Single selection: the selected entry, LB_ERR for none; SetCurSel(-1) clears it. In a
    // list of several selections both answer LB_ERR (GetCurSel gives the entry with the
    // caret instead).
    int GetCurSel() const;
    int SetCurSel(int index);
    // Several selections: select or deselect one entry (index -1: every entry); LB_ERR in a
    // single-selection list.
    int SetSel(int index, BOOL select = TRUE);
    // Whether the entry is selected (any list): positive when it is, 0 when not, LB_ERR for a
    // bad index.
    int GetSel(int index) const;
    // Several selections: how many entries are selected, and which (at most max of them, in
    // order); LB_ERR in a single-selection list.
    int GetSelCount() const;
    int GetSelItems(int max, int* items) const;

    // The width in pixels over which the list scrolls sideways; 0 (the start) scrolls not.
    void SetHorizontalExtent(int extent);
    int GetHorizontalExtent() const { return m_extent; }
    // Tab stops in dialog units: every 32 (none given), every `each`, or at each of the
    // positions. Only with LBS_USETABSTOPS.
    BOOL SetTabStops();
    BOOL SetTabStops(int each);
    BOOL SetTabStops(int count, const int* stops);
    bool UsesTabStops() const { return (m_style & LBS_USETABSTOPS) != 0; }
    // The width in pixels of a text as the list draws it: its font, its tab stops.
    int TextWidth(const std::string& text) const;

    QListWidget* ListWidget() const;

private:
    bool IsMultiple() const;
    void OnSelectionChanged();
    BOOL SetTabStopsInUnits(std::vector<int> stops);

    std::unique_ptr<TabbedTextLayout> m_layout;
    UINT m_style = 0;
    int m_extent = 0;
    bool m_quiet = false;
};
