/*
 * Builds a list box on a QListWidget. Entries live in the widget's model through m_items, and a
 * delegate draws each row through a shared TabbedTextLayout, so tab stops set later apply at the
 * next paint. The style bits given to Create fix the selection mode, the scroll bars, sorting and
 * whether tab stops apply. Changes the program makes run with m_quiet set, so only selections the
 * user makes send LBN_SELCHANGE, and only with LBS_NOTIFY.
 */
#include "framework/list_box.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "framework/control_support.h"
#include "framework/dialog.h"
#include "framework/text_codec.h"

// How the entries' texts are laid out: their tab stops, in quarters of the font's average
// character width, or Qt's own tabs when the list uses none.
class TabbedTextLayout {
public:
    bool useTabStops = false;
    // With one value the stops repeat every stops[0] units; with several, each value is an
    // absolute position. The default of 32 units is eight average characters.
    std::vector<int> stops{32};  // one value: a stop every so many units

    // The text laid out on one line in font.
    std::unique_ptr<QTextLayout> Lay(const QString& text, const QFont& font) const {
        auto layout = std::make_unique<QTextLayout>(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        if (useTabStops) {
            // A unit is a quarter of this font's dialog base width: with a base width of 8 pixels,
            // a stop of 32 units lies at 64 pixels.
            const double unit = fw::DialogBaseUnits(font).width() / 4.0;
            if (stops.size() == 1) {
                // std::max keeps the distance positive when the single value is 0 or negative.
                option.setTabStopDistance(std::max(1.0, stops[0] * unit));
            } else {
                QList<QTextOption::Tab> tabs;
                for (int stop : stops) tabs.append(QTextOption::Tab(stop * unit, QTextOption::LeftTab));
                option.setTabs(tabs);
            }
        }
        layout->setTextOption(option);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return layout;
    }
};

namespace {

// Draws the entries through the list's text layout, each row as wide as the horizontal extent
// (at least the visible width).
class EntryDelegate : public QStyledItemDelegate {
public:
    // Holds references into the CListBox, so its layout and extent must outlive the delegate;
    // later changes to either reach the delegate without telling it.
    EntryDelegate(const TabbedTextLayout& layout, const int& extent, QObject* parent)
        : QStyledItemDelegate(parent), m_layout(layout), m_extent(extent) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the width is replaced; the height stays the one the style asks for.
        return QSize(m_extent, QStyledItemDelegate::sizeHint(option, index).height());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        // The style draws the background, selection and focus with the text removed; the text is
        // then drawn separately through the tab-aware layout.
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const bool selected = item.state & QStyle::State_Selected;
        painter->save();
        painter->setClipRect(option.rect);
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The text is indented by the focus frame margin plus one pixel.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        auto layout = m_layout.Lay(text, item.font);
        // Centres the single line vertically within the text area.
        const double top = area.top() + (area.height() - layout->lineAt(0).height()) / 2.0;
        layout->draw(painter, QPointF(area.left() + margin, top));
        painter->restore();
    }

private:
    const TabbedTextLayout& m_layout;
    const int& m_extent;
};

// Checked in this order, so LBS_NOSEL wins over both multiple-selection styles, and extended wins
// over multiple.
QAbstractItemView::SelectionMode SelectionMode(UINT style) {
    if (style & LBS_NOSEL) return QAbstractItemView::NoSelection;
    if (style & LBS_EXTENDEDSEL) return QAbstractItemView::ExtendedSelection;
    if (style & LBS_MULTIPLESEL) return QAbstractItemView::MultiSelection;
    return QAbstractItemView::SingleSelection;
}

}  // namespace

CListBox::CListBox() : m_layout(std::make_unique<TabbedTextLayout>()) {}

CListBox::~CListBox() = default;

QListWidget* CListBox::ListWidget() const {
    return static_cast<QListWidget*>(GetWidget());
}

bool CListBox::IsMultiple() const {
    return (m_style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

BOOL CListBox::Create(UINT style, const QRect& rect, CWnd* parent, UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    auto* list = new QListWidget(parent->ClientWidget());
    list->setFont(QApplication::font());
    m_style = style;
    m_layout->useTabStops = (style & LBS_USETABSTOPS) != 0;
    list->setSelectionMode(SelectionMode(style));
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideNone);
    // The delegate gets references to m_layout and m_extent, so SetTabStops and
    // SetHorizontalExtent reach it later.
    list->setItemDelegate(new EntryDelegate(*m_layout, m_extent, list));
    list->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // m_items works on the widget's own model; the sort flag is passed on to it.
    m_items.Attach(list->model(), (style & LBS_SORT) != 0);
    fw::PlaceControl(list, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(list);
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     [this] { OnSelectionChanged(); });
    return TRUE;
}

void CListBox::OnSelectionChanged() {
    if (!m_quiet && (m_style & LBS_NOTIFY)) fw::NotifyParent(this, LBN_SELCHANGE);
}

int CListBox::AddString(const std::string& text) {
    // The rollback restores m_quiet on return, so selection changes caused by changing the model
    // send no notification.
    QScopedValueRollback<bool> quiet(m_quiet, true);
    return m_items.Add(text);
}

int CListBox::InsertString(int index, const std::string& text) {
    QScopedValueRollback<bool> quiet(m_quiet, true);
    return m_items.Insert(index, text);
}

int CListBox::DeleteString(int index) {
    QScopedValueRollback<bool> quiet(m_quiet, true);
    return m_items.Remove(index);
}

void CListBox::ResetContent() {
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_items.Clear();
}

int CListBox::SelectString(int start, const std::string& text) {
    const int found = FindString(start, text);
    // In a multiple-selection list the found index is returned without selecting anything.
    if (found == LB_ERR || IsMultiple()) return found;
    return SetCurSel(found);
}

int CListBox::GetCurSel() const {
    QListWidget* list = ListWidget();
    if (!list) return LB_ERR;
    // A multiple-selection list answers the caret row, which may be unselected, or -1 when there
    // is no current row.
    if (IsMultiple()) return list->currentRow();
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    return selected.isEmpty() ? LB_ERR : selected.first().row();
}

int CListBox::SetCurSel(int index) {
    QListWidget* list = ListWidget();
    if (!list || IsMultiple() || (m_style & LBS_NOSEL)) return LB_ERR;
    QScopedValueRollback<bool> quiet(m_quiet, true);
    // Any invalid index, -1 included, clears the selection; -1 counts as success and answers 0,
    // any other answers LB_ERR.
    if (!m_items.IsValid(index)) {
        list->clearSelection();
        return index == -1 ? 0 : LB_ERR;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

int CListBox::SetSel(int index, BOOL select) {
    QListWidget* list = ListWidget();
    // Here -1 is allowed and means every entry.
    if (!list || !IsMultiple() || index < -1 || index >= GetCount()) return LB_ERR;
    QScopedValueRollback<bool> quiet(m_quiet, true);
    const auto command = select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    if (index == -1) {
        // The quiet flag covers each selection change these per-item calls cause.
        for (int i = 0; i < GetCount(); ++i) list->item(i)->setSelected(select != FALSE);
    } else {
        list->selectionModel()->select(list->model()->index(index, 0), command);
    }
    return 0;
}

int CListBox::GetSel(int index) const {
    QListWidget* list = ListWidget();
    if (!list || !m_items.IsValid(index)) return LB_ERR;
    return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::GetSelCount() const {
    QListWidget* list = ListWidget();
    if (!list || !IsMultiple()) return LB_ERR;
    return static_cast<int>(list->selectionModel()->selectedRows().size());
}

int CListBox::GetSelItems(int max, int* items) const {
    QListWidget* list = ListWidget();
    if (!list || !IsMultiple()) return LB_ERR;
    int found = 0;
    // Stops after max entries; items must have room for max ints.
    for (int i = 0; i < GetCount() && found < max; ++i) {
        if (list->item(i)->isSelected()) items[found++] = i;
    }
    return found;
}

void CListBox::SetHorizontalExtent(int extent) {
    // Negative extents count as 0; doItemsLayout makes the view ask the delegate for row sizes
    // again.
    m_extent = std::max(0, extent);
    if (QListWidget* list = ListWidget()) list->doItemsLayout();
}

BOOL CListBox::SetTabStops() {
    return SetTabStopsInUnits({32});
}

BOOL CListBox::SetTabStops(int each) {
    return SetTabStopsInUnits({each});
}

BOOL CListBox::SetTabStops(int count, const int* stops) {
    // A count of zero or less, or a null array, brings back the default stop every 32 units.
    if (count <= 0 || !stops) return SetTabStops();
    return SetTabStopsInUnits(std::vector<int>(stops, stops + count));
}

BOOL CListBox::SetTabStopsInUnits(std::vector<int> stops) {
    // Fails without LBS_USETABSTOPS, leaving the stops as they were.
    if (!(m_style & LBS_USETABSTOPS)) return FALSE;
    m_layout->stops = std::move(stops);
    if (QListWidget* list = ListWidget()) list->viewport()->update();
    return TRUE;
}

int CListBox::TextWidth(const std::string& text) const {
    QListWidget* list = ListWidget();
    if (!list) return 0;
    auto layout = m_layout->Lay(fw::FromAnsi(text), list->font());
    // The width of the laid-out line, rounded up, using the same tab stops as painting.
    return static_cast<int>(std::ceil(layout->lineAt(0).naturalTextWidth()));
}
