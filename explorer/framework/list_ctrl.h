#pragma once
// A list control in report form whose rows live in a model of its own: each row keeps its cell
// texts, the position of its icon in an image list, an item datum and its selected and focused
// states. The view draws only the rows in sight, so a list of many thousand rows fills without
// a widget or an item object per row.
#include <QPointer>
#include <memory>
#include <QTreeView>
#include <functional>
#include <string>

#include "framework/win_types.h"

class CImageList;
class ListCtrlModel;

// Row states.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
// Column alignment.
constexpr int LVCFMT_LEFT = 0x0000;
// Styles: the report form (the only form there is) and labels the user may edit.
constexpr UINT LVS_REPORT = 0x0001;
constexpr UINT LVS_EDITLABELS = 0x0200;

class CListCtrl {
public:
    CListCtrl() = default;
    ~CListCtrl();
    CListCtrl(const CListCtrl&) = delete;
    CListCtrl& operator=(const CListCtrl&) = delete;

    // Makes the control's widget in parent; several rows may be selected. The widget owns the
    // rows and goes with its parent.
    QTreeView* Create(QWidget* parent);
    QTreeView* View() const { return m_view; }

    // With LVS_EDITLABELS the user may edit a row's first label; no edit changes it.
    void ModifyStyle(UINT remove, UINT add);
    UINT GetStyle() const { return m_style; }
    // The rows' small icons; not owned.
    void SetImageList(CImageList* images);
    CImageList* GetImageList() const;

    int GetColumnCount() const;
    // Answers the new column's position, or -1.
    int InsertColumn(int column, const std::string& caption, int format = LVCFMT_LEFT,
                     int width = 100);
    BOOL DeleteColumn(int column);
    std::string GetColumnText(int column) const;
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);

    int GetItemCount() const;
    // A new row at position row (at most the number of rows) with its first text and icon;
    // answers its position, or -1.
    int InsertItem(int row, const std::string& text, int image);
    BOOL DeleteAllItems();
    // FALSE for a column that does not exist.
    BOOL SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    int GetItemImage(int row) const;  // -1 when there is no such row
    BOOL SetItemData(int row, LPARAM data);
    LPARAM GetItemData(int row) const;
    UINT GetItemState(int row, UINT mask) const;
    // One row at most has the focus: focusing a row takes it from the others.
    BOOL SetItemState(int row, UINT state, UINT mask);
    int GetSelectedCount() const;
    // Orders the rows so that a row comes before another when compare(its datum, the other's)
    // is below 0; rows that compare equal keep their order. States travel with their rows.
    BOOL SortItems(const std::function<int(LPARAM, LPARAM)>& compare);
    // Off: the view hears of no change until redrawing is switched on again.
    void SetRedraw(bool redraw);

    // Told after a left click in the rows' area, after a double click there, and after a click
    // on a column's header, with the column's position.
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void(int column)> onColumnClick;

private:
    ListCtrlModel* Model() const;

    UINT m_style = LVS_REPORT;
    QPointer<QTreeView> m_view;  // owns the model
    // The control as its widget reaches it for the click handlers; emptied when the control
    // goes, so that neither needs the other alive (the widget may be half destroyed then).
    std::shared_ptr<CListCtrl*> m_self = std::make_shared<CListCtrl*>(this);
};
