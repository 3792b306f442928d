#pragma once
// A tree control: items with a label, item data and two images from the tree's image list (one
// drawn while the item is not selected, one while it is). TVS_LINESATROOT gives the roots
// buttons as well. TVN_SELCHANGED reports a change of the selected item that the user makes,
// not the program's SelectItem; NM_CLICK reports a left click before the tree handles it (a
// handler that answers non-zero keeps the tree from handling it).
#include <QPoint>
#include <QPersistentModelIndex>
#include <QRect>
#include <string>

#include "framework/window.h"

class CImageList;
class QTreeWidget;
class QTreeWidgetItem;

using HTREEITEM = QTreeWidgetItem*;
inline constexpr HTREEITEM TVI_ROOT = nullptr;

constexpr int TVSIL_NORMAL = 0;

// Expand codes.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

// Where a point lies, answered by HitTest.
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL;

// TVN_SELCHANGED: the item selected before and the one selected now (either may be null).
struct NMTREEVIEW {
    NMHDR hdr;
    HTREEITEM itemOld = nullptr;
    HTREEITEM itemNew = nullptr;
};

// NM_CLICK: where the click was, in the control's client area.
struct NMMOUSE {
    NMHDR hdr;
    QPoint pt;
};

class CTreeCtrl : public CWnd {
public:
    BOOL Create(UINT style, const QRect& rect, CWnd* parent, UINT id);

    // The list stays the caller's; answers the one set before.
    CImageList* SetImageList(CImageList* images, int kind = TVSIL_NORMAL);
    CImageList* GetImageList(int kind = TVSIL_NORMAL) const;

    // A new item at the end of parent's children (TVI_ROOT: of the roots).
    HTREEITEM InsertItem(const std::string& text, int image, int selectedImage,
                         HTREEITEM parent = TVI_ROOT);
    HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT);
    BOOL DeleteItem(HTREEITEM item);
    // Removes every item without a selection notification.
    BOOL DeleteAllItems();
    UINT GetCount() const;

    // Walks; each answers null when there is no such item.
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    // The item at the top of the visible part of the tree.
    HTREEITEM GetFirstVisibleItem() const;
    BOOL ItemHasChildren(HTREEITEM item) const;

    std::string GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, const std::string& text);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);

    BOOL Expand(HTREEITEM item, UINT code);
    // Selects the item (null: none).
    BOOL SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    BOOL EnsureVisible(HTREEITEM item);

    // The item at a point of the client area, or null; flags gets the part of the item (or
    // TVHT_NOWHERE).
    HTREEITEM HitTest(QPoint point, UINT* flags = nullptr) const;
    // The item's rectangle in the client area: its label alone or its whole row; FALSE when
    // the item is not shown.
    BOOL GetItemRect(HTREEITEM item, QRect* rect, BOOL textOnly) const;

    QTreeWidget* TreeWidget() const;

private:
    QRect LabelRect(HTREEITEM item) const;
    void ShowImages(HTREEITEM item);
    void OnSelectionChanged();
    LRESULT OnClick(QPoint point);

    CImageList* m_images = nullptr;
    QPersistentModelIndex m_selected;
    bool m_quiet = false;
};
