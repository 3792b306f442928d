/*
 * Connects the document list's Qt view to the pane's message handling. CreateViewWidget hooks the
 * list's click callbacks, and WindowProc dispatches the frame's private messages to FillList,
 * BuildColumns and saving. The row helpers map a visible row through rowOrder to a listed
 * document. Every message first remeasures the usable list width, which BuildColumns divides among
 * the columns.
 */
#include "panes/document_list/document_list.h"

#include <QTreeView>
#include <algorithm>

#include "frame/main_frame.h"
#include "frame/pane_keys.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "operations/project/project_state.h"
#include "panes/metadata_panel.h"

QWidget* CRightView::CreateViewWidget(QWidget* parent) {
    QTreeView* view = m_list.Create(parent);
    m_list.onClick = [this] { OnClick(); };
    m_list.onDoubleClick = [this] { OnDblClick(); };
    m_list.onColumnClick = [this](int column) { OnColumnClick(column); };
    return view;
}

LRESULT CRightView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    MeasureListWidth();
    switch (message) {
    case ID_MENU_INDICES:
        // ID_MENU_INDICES removes only the rows; the columns stay.
        m_list.DeleteAllItems();
        break;
    case ID_UPDATE_CONTENT:
    case ID_REUPDATE_CONTENT:
        FillList();
        break;
    case ID_UPDATE_COLUMNS:
        BuildColumns();
        break;
    case ID_SAVE_DOCUMENTS_AS:
        OnSaveDocuments();
        break;
    case ID_REFRESH_CONTENT: {
        // The widths of the columns the list has, for the view-settings file.
        int columns = std::min(fixedColumnCount + elementColumnCount, m_list.GetColumnCount());
        // The count is capped both by the columns built and by kMaxSavedColumnWidths; for example,
        // 1 fixed and 8 element columns with 9 in the list saves 9 widths.
        columns = std::min(columns, kMaxSavedColumnWidths);
        for (int c = 0; c < columns; ++c) savedColumnWidths[c] = m_list.GetColumnWidth(c);
        savedColumnWidthCount = std::max(columns, 0);
        break;
    }
    default:
        break;
    }
    return CListView::WindowProc(message, wParam, lParam);
}

// The width that the columns can fill: inside the list's frame and beside its vertical scroll
// bar.
void CRightView::MeasureListWidth() {
    // When the widget is not a scroll area, listWidth keeps its last value.
    if (auto* list = qobject_cast<QAbstractScrollArea*>(GetWidget())) listWidth = list->viewport()->width();
}

void CRightView::OnKeyDown(UINT key, UINT, UINT) {
    switch (key) {
    case 'F':
        HandlePaneKey(key);
        UpdateSelection();
        break;
    case VK_DELETE:
        // Delete acts only for an administrator; for other users the key does nothing.
        if (IsAdministrator()) OnDeleteDocuments();
        break;
    // A modifier key alone leaves the selection as it is, and OnKeyUp ignores its release too.
    case VK_SHIFT:
    case VK_CONTROL:
        break;
    default:
        UpdateSelection();
        break;
    }
}

void CRightView::OnKeyUp(UINT key, UINT, UINT) {
    if (key != VK_SHIFT && key != VK_CONTROL) UpdateSelection();
}

void CRightView::OnSize(UINT, int, int) {
    // Before the first column build there is nothing to resize, and the metadata panel is not
    // told.
    if (m_list.GetColumnCount() == 0) return;
    MeasureListWidth();
    SendToPane(pMetadataPanel, ID_CHANGE_SIZE);
}

void CRightView::OnClick() {
    UpdateSelection();
}

document* CRightView::RowDocument(int row) const {
    if (row < 0 || row >= rowCount) return nullptr;
    // rowOrder maps a row to an index into listDocuments; an index outside 0..rowCount answers
    // nullptr, as does FocusedRow's -1.
    const int index = rowOrder[row];
    return index >= 0 && index < rowCount ? listDocuments[index] : nullptr;
}

int CRightView::RowOf(const document* doc) const {
    // A linear scan, so FillList's selection pass takes rows times selected documents.
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (RowDocument(row) == doc) return row;
    }
    return -1;
}

int CRightView::FocusedRow() const {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // Answers -1 when no row has the focus, and RowDocument turns that into nullptr.
        if (m_list.GetItemState(row, LVIS_FOCUSED)) return row;
    }
    return -1;
}
