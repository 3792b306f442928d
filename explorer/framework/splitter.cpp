/*
 * Implements a static splitter window on QSplitter, with a single row or a single column of panes.
 * CreateStatic fills each slot with a blank placeholder, and CreateView builds a view inside it
 * before PlacePane swaps it in. Ideal sizes stored per slot are applied by ApplySizes. This
 * happens at once once the splitter has its size, or else on the next OnSize after RecalcLayout.
 */
#include "framework/splitter.h"

#include <QMainWindow>
#include <QSplitter>

#include "framework/hidden_layout.h"
#include "framework/view.h"

QSplitter* CSplitterWnd::Splitter() const {
    return static_cast<QSplitter*>(GetWidget());
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, UINT style, UINT id) {
    // A grid with more than one row and more than one column is refused, because one QSplitter
    // runs in one direction only.
    if (!parent || !parent->GetWidget() || rows < 1 || cols < 1 || (rows > 1 && cols > 1)) {
        return FALSE;
    }
    m_rows = rows;
    m_cols = cols;
    m_panes.assign(static_cast<std::size_t>(rows * cols), PaneInfo{});
    auto* splitter = new QSplitter(rows == 1 ? Qt::Horizontal : Qt::Vertical);
    splitter->setChildrenCollapsible(true);
    splitter->setOpaqueResize(true);
    for (int i = 0; i < rows * cols; ++i) {
        splitter->addWidget(new QWidget);
        // Only the last pane stretches, so resizing the window changes its size and leaves the
        // others at their set sizes.
        splitter->setStretchFactor(i, i == rows * cols - 1 ? 1 : 0);
    }
    SetDlgCtrlID(id);
    AttachWidget(splitter);
    if (auto* outer = dynamic_cast<CSplitterWnd*>(parent)) {
        // Inside another splitter, the id names the outer pane as AFX_IDW_PANE_FIRST + row*16 +
        // col; AFX_IDW_PANE_FIRST+17 means row 1, column 1.
        int offset = static_cast<int>(id) - static_cast<int>(AFX_IDW_PANE_FIRST);
        int row = offset / 16;
        int col = offset % 16;
        if (row >= outer->m_rows || col >= outer->m_cols || offset < 0) return FALSE;
        outer->PlacePane(outer->SlotOf(row, col), this);
    } else if (auto* window = qobject_cast<QMainWindow*>(parent->GetWidget())) {
        window->setCentralWidget(splitter);
    } else {
        splitter->setParent(parent->GetWidget());
    }
    splitter->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

void CSplitterWnd::PlacePane(int slot, CWnd* pane) {
    QSplitter* splitter = Splitter();
    // replaceWidget returns the widget it took out, the placeholder, which is deleted here.
    QWidget* old = splitter->replaceWidget(slot, pane->GetWidget());
    delete old;
    // A pane takes any size the splitter gives it, also below what its contents would like:
    // Qt's splitter keeps a pane no smaller than its size hint unless a minimum is set.
    pane->GetWidget()->setMinimumSize(1, 1);
    splitter->setStretchFactor(slot, slot == static_cast<int>(m_panes.size()) - 1 ? 1 : 0);
    m_panes[static_cast<std::size_t>(slot)].pane = pane;
}

BOOL CSplitterWnd::CreateView(int row, int col, const std::function<CView*()>& make, QSize size,
                              CCreateContext* context) {
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols) return FALSE;
    CView* view = make();
    if (!view) return FALSE;
    // Made inside the pane's placeholder, so that it belongs to the frame from the start
    // without becoming a pane of its own.
    int slot = SlotOf(row, col);
    // On failure the view is deleted and the placeholder stays in its slot.
    if (!view->Create(Splitter()->widget(slot), IdFromRowCol(row, col), size, context)) {
        delete view;
        return FALSE;
    }
    PlacePane(slot, view);
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols) return nullptr;
    return m_panes[static_cast<std::size_t>(SlotOf(row, col))].pane;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum) {
    // Column info applies only to a single-row splitter and row info only to a single-column one;
    // other calls are ignored.
    if (m_rows != 1 || col < 0 || col >= m_cols) return;
    m_panes[static_cast<std::size_t>(col)].ideal = ideal;
    m_panes[static_cast<std::size_t>(col)].minimum = minimum;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
    if (m_cols != 1 || row < 0 || row >= m_rows) return;
    m_panes[static_cast<std::size_t>(row)].ideal = ideal;
    m_panes[static_cast<std::size_t>(row)].minimum = minimum;
}

// While a layout is pending, the splitter's sizes are not yet its real ones, so the stored ideal
// is reported; value() also falls back to the ideal for a missing slot.
void CSplitterWnd::GetInfo(int slot, int& current, int& minimum) const {
    const PaneInfo& info = m_panes[static_cast<std::size_t>(slot)];
    minimum = info.minimum;
    current = info.ideal;
    if (!m_layoutPending) current = Splitter()->sizes().value(slot, info.ideal);
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const {
    current = minimum = 0;
    if (m_rows == 1 && col >= 0 && col < m_cols) GetInfo(col, current, minimum);
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
    current = minimum = 0;
    if (m_cols == 1 && row >= 0 && row < m_rows) GetInfo(row, current, minimum);
}

// A splitter whose size is not known yet (it has not been laid out, shown or not) waits for it.
void CSplitterWnd::RecalcLayout() {
    QSplitter* splitter = Splitter();
    if (!splitter) return;
    // Qt keeps this attribute on a widget until its first resize event, and until then its width
    // and height are not real.
    if (!splitter->testAttribute(Qt::WA_PendingResizeEvent)) {
        ApplySizes();
    } else {
        m_layoutPending = true;
    }
}

void CSplitterWnd::OnSize(UINT, int, int) {
    if (m_layoutPending) ApplySizes();
}

void CSplitterWnd::ApplySizes() {
    QSplitter* splitter = Splitter();
    int count = static_cast<int>(m_panes.size());
    int length = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    // Each pane before the last gets its ideal, cut to what remains after the handles, and the
    // last pane takes the rest. Over 400 pixels with 5-pixel handles and ideals 100 and 150 for
    // three panes, the sizes are 100, 150 and 140.
    int free = length - splitter->handleWidth() * (count - 1);
    QList<int> sizes;
    for (int i = 0; i < count - 1; ++i) {
        int size = std::max(0, std::min(m_panes[static_cast<std::size_t>(i)].ideal, free));
        sizes.append(size);
        free -= size;
    }
    sizes.append(std::max(0, free));
    splitter->setSizes(sizes);
    m_layoutPending = false;
    // Panes of a hidden window hear of their sizes now, as they would when shown.
    if (!splitter->isVisible()) fw::DeliverPendingSizes(splitter);
}
