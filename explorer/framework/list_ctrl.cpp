/*
 * Keeps a report list's rows and columns in a table model that a tree view shows, and maps the
 * list-control calls onto that model. The row states in the model are the truth: the state setters
 * push them into the view's selection model, and the user's selection and current-row changes are
 * written back, with a syncing flag keeping the two directions apart. Column widths are kept in
 * the model and applied to the header, and the user's resizes come back the same way.
 * SetRedraw(false) opens a model reset, and edits send no signals until it closes, when widths and
 * states are applied again. The view reports clicks to the control through a shared pointer that
 * the control empties when it is destroyed.
 */
#include "framework/list_ctrl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTreeView>
#include <algorithm>
#include <deque>
#include <numeric>
#include <vector>

#include "framework/image_list.h"
#include "framework/text_codec.h"

namespace {

// One row: image is a position in the image list (-1 until one is given), data is the datum that
// SortItems' compare receives, and state holds the LVIS_FOCUSED and LVIS_SELECTED bits.
struct Row {
    std::vector<std::string> cells;  // may be shorter than the columns: the rest is empty
    int image = -1;
    LPARAM data = 0;
    UINT state = 0;
};

// A column's caption and its width in pixels; the stored width is what the header is resized to
// after each insert or reset.
struct Column {
    std::string caption;
    int width = 100;
};

}  // namespace

// The rows and columns of one control. The row states are the truth; the view's selection
// follows them, and the user's selection changes are copied back into them.
class ListCtrlModel : public QAbstractTableModel {
public:
    explicit ListCtrlModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Must run after view->setModel(this), because Qt makes the view's selection model in setModel
    // and these signals are wired to that one. The user's selection and current-row changes are
    // copied into the row states, and the user's header resizes are stored as column widths.
    void Attach(QTreeView* view) {
        m_view = view;
        QItemSelectionModel* selection = view->selectionModel();
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection& selected, const QItemSelection& deselected) {
                    // Changes this model causes itself (ShowStates, ShowRowState) are skipped, so
                    // they cannot rewrite states that are already the truth.
                    if (m_syncing) return;
                    Mark(deselected, false);
                    Mark(selected, true);
                });
        connect(selection, &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current, const QModelIndex&) {
                    if (m_syncing) return;
                    // An invalid current index clears the focus from every row.
                    FocusRow(current.isValid() ? current.row() : -1);
                });
        connect(view->header(), &QHeaderView::sectionResized, this,
                [this](int section, int, int size) {
                    // Resizes caused by ShowWidth or by a reset are ignored, so the stored width
                    // stays the one requested even if the header adjusts it.
                    if (!m_resetting && section >= 0 && section < ColumnCount()) {
                        m_columns[static_cast<std::size_t>(section)].width = size;
                    }
                });
    }

    // ---- QAbstractTableModel ----

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // A flat table: only the root has children.
        return parent.isValid() ? 0 : RowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The column needs no check here, because Cell answers empty past a row's cells.
        if (!index.isValid() || index.row() >= RowCount()) return QVariant();
        const Row& row = m_rows[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            return fw::FromAnsi(Cell(row, index.column()));
        }
        // Only the first column shows an icon, and only when an image list is set and gives a
        // non-null icon for the row's image.
        if (role == Qt::DecorationRole && index.column() == 0 && m_images) {
            const QIcon& icon = m_images->Icon(row.image);
            if (!icon.isNull()) return icon;
        }
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount()) {
            return QVariant();
        }
        if (role == Qt::DisplayRole) {
            return fw::FromAnsi(m_columns[static_cast<std::size_t>(section)].caption);
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Editable only in the first column and only with LVS_EDITLABELS; the edit triggers set in
        // ModifyStyle decide when editing starts.
        if (editLabels && index.column() == 0) flags |= Qt::ItemIsEditable;
        return flags;
    }
    // An edited label is not taken up: the row keeps its text.
    bool setData(const QModelIndex&, const QVariant&, int) override { return false; }

    // ---- Rows ----

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    bool HasRow(int row) const { return row >= 0 && row < RowCount(); }
    Row& At(int row) { return m_rows[static_cast<std::size_t>(row)]; }
    const Row& At(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

    // A reference to a static empty string stands for any negative column or any cell past the
    // row's end, so callers may ask for any column.
    static const std::string& Cell(const Row& row, int column) {
        static const std::string empty;
        return column >= 0 && column < static_cast<int>(row.cells.size())
                   ? row.cells[static_cast<std::size_t>(column)]
                   : empty;
    }

    // Positions outside the rows are clamped: with 3 rows, 10 gives 3 and -2 gives 0. While frozen
    // no insert signals are sent, because the open reset covers the change.
    int InsertRow(int position, Row row) {
        position = std::clamp(position, 0, RowCount());
        if (!m_frozen) beginInsertRows(QModelIndex(), position, position);
        m_rows.insert(m_rows.begin() + position, std::move(row));
        if (!m_frozen) endInsertRows();
        return position;
    }

    // A reset rather than a remove-rows signal; EndChange then applies the widths again and clears
    // the view's selection, since no rows remain.
    void Clear() {
        BeginChange();
        m_rows.clear();
        EndChange();
    }

    // Callers check that the row exists. Missing cells up to the column are added empty: setting
    // column 3 of a row with one cell gives it four cells.
    void SetText(int row, int column, const std::string& text) {
        Row& r = At(row);
        if (static_cast<int>(r.cells.size()) <= column) r.cells.resize(static_cast<std::size_t>(column) + 1);
        r.cells[static_cast<std::size_t>(column)] = text;
        if (!m_frozen) emit dataChanged(index(row, column), index(row, column));
    }

    // Focus is handled before selection. Focusing a row goes through FocusRow, which clears
    // LVIS_FOCUSED from every other row, so at most one row has it. Only the bits in mask change.
    void SetState(int row, UINT state, UINT mask) {
        if (mask & LVIS_FOCUSED) {
            if (state & LVIS_FOCUSED) {
                FocusRow(row);
            } else {
                At(row).state &= ~LVIS_FOCUSED;
            }
        }
        if (mask & LVIS_SELECTED) At(row).state = (At(row).state & ~LVIS_SELECTED) | (state & LVIS_SELECTED);
        // Only this row is pushed to the view; rows that lost the focus need no update, because
        // the view has a single current index.
        if (!m_frozen) ShowRowState(row, mask);
    }

    int SelectedCount() const {
        return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) {
            return (r.state & LVIS_SELECTED) != 0;
        }));
    }

    // Sorts a permutation of row indexes by the rows' data, stably so that equal rows keep their
    // order, then moves the rows in that order, so cells and states travel with them. newPosition
    // maps an old row to its new row: order {2,0,1} gives newPosition {1,2,0}.
    void Sort(const std::function<int(LPARAM, LPARAM)>& compare) {
        std::vector<int> order(m_rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return compare(At(a).data, At(b).data) < 0;
        });
        if (!m_frozen) emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::deque<Row> sorted;
        std::vector<int> newPosition(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The rows left behind in m_rows are discarded by the swap below.
            sorted.push_back(std::move(At(order[i])));
            newPosition[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        }
        m_rows.swap(sorted);
        // While frozen, the pending reset invalidates the persistent indexes anyway, so there is
        // nothing to remap.
        if (m_frozen) return;
        // Persistent indexes, such as the view's selection and current index, are moved to where
        // their rows went, so the view's selection follows the rows.
        QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& old : from) {
            to.append(index(newPosition[static_cast<std::size_t>(old.row())], old.column()));
        }
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // ---- Columns ----

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    const Column& ColumnAt(int column) const { return m_columns[static_cast<std::size_t>(column)]; }

    // Cells move right only in rows that reach past position; shorter rows need no padding because
    // missing cells read empty. For position 1 a row {"a","b"} becomes {"a","","b"}, and for
    // position 2 it stays as it is.
    int InsertColumn(int position, Column column) {
        position = std::clamp(position, 0, ColumnCount());
        if (!m_frozen) beginInsertColumns(QModelIndex(), position, position);
        m_columns.insert(m_columns.begin() + position, column);
        for (Row& row : m_rows) {
            if (static_cast<int>(row.cells.size()) > position) {
                row.cells.insert(row.cells.begin() + position, std::string());
            }
        }
        if (!m_frozen) {
            endInsertColumns();
            // The header gives a new section its default size, so the stored width is applied
            // after the insert.
            ShowWidth(position);
        }
        return position;
    }

    // Callers check position; rows too short to have that column keep their cells.
    void RemoveColumn(int position) {
        if (!m_frozen) beginRemoveColumns(QModelIndex(), position, position);
        m_columns.erase(m_columns.begin() + position);
        for (Row& row : m_rows) {
            if (static_cast<int>(row.cells.size()) > position) row.cells.erase(row.cells.begin() + position);
        }
        if (!m_frozen) endRemoveColumns();
    }

    void SetWidth(int column, int width) {
        m_columns[static_cast<std::size_t>(column)].width = width;
        if (!m_frozen) ShowWidth(column);
    }

    // ---- Redrawing ----

    void Freeze(bool frozen) {
        // Repeated calls are ignored, so each beginResetModel is matched by exactly one
        // endResetModel.
        if (frozen == m_frozen) return;
        // BeginChange runs before m_frozen is set and EndChange after it is cleared, because both
        // do nothing while frozen.
        if (frozen) {
            BeginChange();
            m_frozen = true;
        } else {
            m_frozen = false;
            EndChange();
        }
    }

    // Not owned; set through CListCtrl::SetImageList.
    CImageList* m_images = nullptr;
    bool editLabels = false;

private:
    // A change the view hears of as a whole; while frozen the view has heard already.
    void BeginChange() {
        if (m_frozen) return;
        // m_resetting keeps the header's resize signals during the reset from overwriting the
        // stored widths.
        m_resetting = true;
        beginResetModel();
    }
    void EndChange() {
        if (m_frozen) return;
        endResetModel();
        // A reset may change the header's section sizes, so every stored width is applied again
        // before the states.
        for (int c = 0; c < ColumnCount(); ++c) ShowWidth(c);
        m_resetting = false;
        ShowStates();
    }

    // m_resetting is saved and restored rather than cleared, because EndChange calls this while a
    // reset is still marked.
    void ShowWidth(int column) {
        if (!m_view) return;
        const bool resetting = m_resetting;
        m_resetting = true;
        m_view->header()->resizeSection(column, ColumnAt(column).width);
        m_resetting = resetting;
    }

    // The view's selection and current row := the rows' states.
    void ShowStates() {
        if (!m_view) return;
        QItemSelection selection;
        int focused = -1;
        // With no columns no model index can be built, so no row can be shown selected; the states
        // themselves are kept.
        const int last = ColumnCount() - 1;
        for (int r = 0; r < RowCount(); ++r) {
            if (At(r).state & LVIS_FOCUSED) focused = r;
            if (!(At(r).state & LVIS_SELECTED) || last < 0) continue;
            int end = r;
            // Consecutive selected rows become one range: rows 0, 1, 2 and 5 selected give the
            // ranges 0–2 and 5. The outer loop skips the rows inside a run, so their focus is
            // checked here.
            while (end + 1 < RowCount() && (At(end + 1).state & LVIS_SELECTED)) {
                if (At(end + 1).state & LVIS_FOCUSED) focused = end + 1;
                ++end;
            }
            // Each range spans every column, because the view selects whole rows.
            selection.select(index(r, 0), index(end, last));
            r = end;
        }
        // With the flag set, the signals raised by select and setCurrentIndex are not copied back;
        // otherwise clearing the current index when there are no columns would strip LVIS_FOCUSED
        // from every row.
        m_syncing = true;
        QItemSelectionModel* model = m_view->selectionModel();
        model->select(selection, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current index without touching the selection just made.
        model->setCurrentIndex(focused >= 0 && last >= 0 ? index(focused, 0) : QModelIndex(),
                               QItemSelectionModel::NoUpdate);
        m_syncing = false;
    }

    // The view's selection and current row for one row whose state was set.
    void ShowRowState(int row, UINT mask) {
        // Without columns there is no index to select, so the view is left as it is.
        if (!m_view || ColumnCount() == 0) return;
        QItemSelectionModel* model = m_view->selectionModel();
        m_syncing = true;
        if (mask & LVIS_SELECTED) {
            model->select(index(row, 0), (At(row).state & LVIS_SELECTED)
                                             ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                             : QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
        if (mask & LVIS_FOCUSED) {
            const bool focused = (At(row).state & LVIS_FOCUSED) != 0;
            if (focused) {
                model->setCurrentIndex(index(row, 0), QItemSelectionModel::NoUpdate);
            } else if (model->currentIndex().row() == row) {
                model->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            }
        }
        m_syncing = false;
    }

    // Copies a user's selection change into the states; rows past the end are skipped.
    void Mark(const QItemSelection& ranges, bool selected) {
        for (const QItemSelectionRange& range : ranges) {
            for (int r = range.top(); r <= range.bottom() && HasRow(r); ++r) {
                if (selected) {
                    At(r).state |= LVIS_SELECTED;
                } else {
                    At(r).state &= ~LVIS_SELECTED;
                }
            }
        }
    }

    // Clears LVIS_FOCUSED everywhere first, so at most one row carries it; an out-of-range row (-1
    // for none) leaves every row unfocused.
    void FocusRow(int row) {
        for (Row& r : m_rows) r.state &= ~LVIS_FOCUSED;
        if (HasRow(row)) At(row).state |= LVIS_FOCUSED;
    }

    std::deque<Row> m_rows;
    std::vector<Column> m_columns;
    // Null before Attach or once the view is gone, and every view update checks it.
    QPointer<QTreeView> m_view;
    bool m_frozen = false;
    bool m_syncing = false;
    bool m_resetting = false;
};

namespace {

// Tells the control of clicks once the view has handled them, so the selection is current.
class ListCtrlView : public QTreeView {
public:
    explicit ListCtrlView(QWidget* parent) : QTreeView(parent) {}
    // The control of the view; empty once it has gone.
    std::shared_ptr<CListCtrl*> owner = std::make_shared<CListCtrl*>(nullptr);

protected:
    // The base handler runs first, so onClick sees the selection the click made. owner is read on
    // each click, so a control that has been destroyed is not called.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QTreeView::mouseReleaseEvent(event);
        CListCtrl* control = *owner;
        if (event->button() == Qt::LeftButton && control && control->onClick) control->onClick();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTreeView::mouseDoubleClickEvent(event);
        CListCtrl* control = *owner;
        if (event->button() == Qt::LeftButton && control && control->onDoubleClick) {
            control->onDoubleClick();
        }
    }
};

}  // namespace

// The model is the one that Create gave the view; this is null before Create or after the view is
// deleted, and every member checks for that.
ListCtrlModel* CListCtrl::Model() const {
    return m_view ? static_cast<ListCtrlModel*>(m_view->model()) : nullptr;
}

// Empties the pointer the widget shares, so later clicks find no control.
CListCtrl::~CListCtrl() {
    *m_self = nullptr;
}

QTreeView* CListCtrl::Create(QWidget* parent) {
    auto* view = new ListCtrlView(parent);
    view->owner = m_self;
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    // Extended selection of whole rows lets several rows be selected; editing stays off until
    // ModifyStyle adds LVS_EDITLABELS.
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setIconSize(QSize(16, 16));
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsClickable(true);
    view->header()->setSectionsMovable(false);
    // The view is the model's parent and deletes it; Attach needs the selection model that
    // setModel creates.
    auto* model = new ListCtrlModel(view);
    view->setModel(model);
    model->Attach(view);
    QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [this](int column) {
        if (onColumnClick) onColumnClick(column);
    });
    m_view = view;
    return view;
}

void CListCtrl::ModifyStyle(UINT remove, UINT add) {
    m_style = (m_style & ~remove) | add;
    // The style is stored even before Create; the model and the view take it up only when they
    // exist.
    const bool edit = (m_style & LVS_EDITLABELS) != 0;
    if (Model()) Model()->editLabels = edit;
    if (m_view) {
        m_view->setEditTriggers(edit ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                     : QAbstractItemView::NoEditTriggers);
    }
}

void CListCtrl::SetImageList(CImageList* images) {
    if (!Model()) return;
    Model()->m_images = images;
    // A repaint is enough, because data() asks the image list each time a row is drawn.
    if (m_view && Model()->RowCount() > 0) m_view->viewport()->update();
}

CImageList* CListCtrl::GetImageList() const {
    return Model() ? Model()->m_images : nullptr;
}

int CListCtrl::GetColumnCount() const {
    return Model() ? Model()->ColumnCount() : 0;
}

// The format is not used: headerData aligns every caption left. Positions past the end are clamped
// to the end.
int CListCtrl::InsertColumn(int column, const std::string& caption, int, int width) {
    if (!Model() || column < 0) return -1;
    return Model()->InsertColumn(column, {caption, width});
}

BOOL CListCtrl::DeleteColumn(int column) {
    if (!Model() || column < 0 || column >= Model()->ColumnCount()) return FALSE;
    Model()->RemoveColumn(column);
    return TRUE;
}

std::string CListCtrl::GetColumnText(int column) const {
    if (!Model() || column < 0 || column >= Model()->ColumnCount()) return std::string();
    return Model()->ColumnAt(column).caption;
}

int CListCtrl::GetColumnWidth(int column) const {
    if (!Model() || column < 0 || column >= Model()->ColumnCount()) return 0;
    return Model()->ColumnAt(column).width;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    if (!Model() || column < 0 || column >= Model()->ColumnCount()) return FALSE;
    Model()->SetWidth(column, width);
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    return Model() ? Model()->RowCount() : 0;
}

// A new row has one cell, no datum and no states. A position past the end puts the row at the end.
int CListCtrl::InsertItem(int row, const std::string& text, int image) {
    if (!Model() || row < 0) return -1;
    Row r;
    r.cells.push_back(text);
    r.image = image;
    return Model()->InsertRow(row, std::move(r));
}

BOOL CListCtrl::DeleteAllItems() {
    if (!Model()) return FALSE;
    Model()->Clear();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int row, int column, const std::string& text) {
    // The column must exist, unlike GetItemText, which answers empty for any column a row lacks.
    if (!Model() || !Model()->HasRow(row) || column < 0 || column >= Model()->ColumnCount()) {
        return FALSE;
    }
    Model()->SetText(row, column, text);
    return TRUE;
}

std::string CListCtrl::GetItemText(int row, int column) const {
    if (!Model() || !Model()->HasRow(row)) return std::string();
    return ListCtrlModel::Cell(Model()->At(row), column);
}

int CListCtrl::GetItemImage(int row) const {
    return Model() && Model()->HasRow(row) ? Model()->At(row).image : -1;
}

BOOL CListCtrl::SetItemData(int row, LPARAM data) {
    if (!Model() || !Model()->HasRow(row)) return FALSE;
    Model()->At(row).data = data;
    return TRUE;
}

LPARAM CListCtrl::GetItemData(int row) const {
    return Model() && Model()->HasRow(row) ? Model()->At(row).data : 0;
}

// Only the bits asked for in mask are returned; a missing row gives 0.
UINT CListCtrl::GetItemState(int row, UINT mask) const {
    return Model() && Model()->HasRow(row) ? Model()->At(row).state & mask : 0;
}

BOOL CListCtrl::SetItemState(int row, UINT state, UINT mask) {
    if (!Model() || !Model()->HasRow(row)) return FALSE;
    Model()->SetState(row, state, mask);
    return TRUE;
}

int CListCtrl::GetSelectedCount() const {
    return Model() ? Model()->SelectedCount() : 0;
}

BOOL CListCtrl::SortItems(const std::function<int(LPARAM, LPARAM)>& compare) {
    // An empty compare returns FALSE and leaves the order unchanged.
    if (!Model() || !compare) return FALSE;
    Model()->Sort(compare);
    return TRUE;
}

void CListCtrl::SetRedraw(bool redraw) {
    // Turning redrawing off freezes the model, and turning it on thaws it, which resets the view
    // once.
    if (Model()) Model()->Freeze(!redraw);
}
