/*
 * Wraps a single-column QTreeWidget as a tree control whose handles are QTreeWidgetItem pointers.
 * Each item keeps its original bytes under a private role next to the shown text. Its image
 * indices and data are stored through the tree_items helpers, and its icons come from the attached
 * image list. Selection changes and left presses on the viewport become TVN_SELCHANGED and
 * NM_CLICK notifications to the parent; m_quiet suppresses the notification for selection changes
 * the program makes itself. HitTest and GetItemRect rebuild the item's layout through the style to
 * tell the label, icon, button and indent apart.
 */
#include "framework/tree_ctrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <functional>

#include "framework/control_support.h"
#include "framework/image_list.h"
#include "framework/text_codec.h"
#include "framework/tree_items.h"

namespace {

// This role holds the bytes of an item's text, which GetItemText hands back while the shown label
// is unchanged.
constexpr int kBytesRole = Qt::UserRole + 3;

// Hands a left press on the tree's client area to the control before the tree sees it.
class ClickWatcher : public QObject {
public:
    ClickWatcher(std::function<LRESULT(QPoint)> click, QObject* parent)
        : QObject(parent), m_click(std::move(click)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left press is offered to the control. A nonzero answer from the parent consumes
        // the event, so the tree itself never sees that press.
        return mouse->button() == Qt::LeftButton && m_click(mouse->position().toPoint()) != 0;
    }

private:
    std::function<LRESULT(QPoint)> m_click;
};

}  // namespace

QTreeWidget* CTreeCtrl::TreeWidget() const {
    return static_cast<QTreeWidget*>(GetWidget());
}

BOOL CTreeCtrl::Create(UINT style, const QRect& rect, CWnd* parent, UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    auto* tree = new QTreeWidget(parent->ClientWidget());
    tree->setFont(QApplication::font());
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    // TVS_LINESATROOT decides whether top-level items get expand decorations.
    tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Labels are shown whole; a label wider than the control scrolls it sideways.
    tree->setTextElideMode(Qt::ElideNone);
    tree->header()->setStretchLastSection(false);
    // The single column sizes to its contents and does not stretch. A wide label therefore scrolls
    // the tree sideways, and points can fall right of the column, which HitTest handles.
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    fw::PlaceControl(tree, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(tree);
    // The tree is the connection's context, so the connection ends when the widget is deleted.
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, tree,
                     [this] { OnSelectionChanged(); });
    tree->viewport()->installEventFilter(
        new ClickWatcher([this](QPoint point) { return OnClick(point); }, tree));
    return TRUE;
}

LRESULT CTreeCtrl::OnClick(QPoint point) {
    NMMOUSE click;
    click.hdr.code = NM_CLICK;
    // pt is in viewport coordinates, the same ones HitTest takes, so the parent can pass it
    // straight to HitTest.
    click.pt = point;
    return fw::NotifyParent(this, click.hdr);
}

void CTreeCtrl::OnSelectionChanged() {
    QTreeWidget* tree = TreeWidget();
    HTREEITEM now = GetSelectedItem();
    // The previous item comes from a persistent index, which becomes invalid when its row is
    // removed. A deleted item therefore gives null rather than a dangling pointer.
    HTREEITEM before = m_selected.isValid() ? tree->itemFromIndex(m_selected) : nullptr;
    // The selection is recorded even while quiet, so the next reported change carries the right
    // old item.
    m_selected = now ? QPersistentModelIndex(tree->indexFromItem(now)) : QPersistentModelIndex();
    // Nothing is sent while SelectItem or DeleteAllItems holds m_quiet, or when the selected item
    // has not changed.
    if (m_quiet || now == before) return;
    NMTREEVIEW change;
    change.hdr.code = TVN_SELCHANGED;
    change.itemOld = before;
    change.itemNew = now;
    fw::NotifyParent(this, change.hdr);
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int kind) {
    // Only the normal list is kept. Any other kind answers null and changes nothing.
    if (kind != TVSIL_NORMAL) return nullptr;
    CImageList* before = m_images;
    m_images = images;
    if (QTreeWidget* tree = TreeWidget()) {
        if (images) tree->setIconSize(images->GetIconSize());
        // Every item, including items under collapsed parents, gets its icon again from the new
        // list. A null list leaves every item with an empty icon.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) ShowImages(*it);
    }
    return before;
}

CImageList* CTreeCtrl::GetImageList(int kind) const {
    return kind == TVSIL_NORMAL ? m_images : nullptr;
}

void CTreeCtrl::ShowImages(HTREEITEM item) {
    const int image = fw::TreeItemImage(item);
    const int selected = fw::TreeItemSelectedImage(item);
    // The icon is built from the indices stored on the item. Those indices stay even without a
    // list, so a list set later still shows them.
    fw::SetTreeItemImages(item, image, selected, m_images ? m_images->IconPair(image, selected) : QIcon());
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, int image, int selectedImage,
                                HTREEITEM parent) {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return nullptr;
    auto* item = new QTreeWidgetItem;
    item->setText(0, fw::FromAnsi(text));
    item->setData(0, kBytesRole, QByteArray::fromStdString(text));
    // The indices are stored with an empty icon, and ShowImages sets the real icon once the item
    // has its place.
    fw::SetTreeItemImages(item, image, selectedImage, QIcon());
    if (parent) {
        parent->addChild(item);
    } else {
        tree->addTopLevelItem(item);
    }
    ShowImages(item);
    return item;
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent) {
    return InsertItem(text, 0, 0, parent);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
    if (!item) return FALSE;
    // Deleting a QTreeWidgetItem takes it, and all its children, out of the tree.
    delete item;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return FALSE;
    // The clear runs quiet, so removing the selected item sends no TVN_SELCHANGED. m_selected is
    // then reset by hand.
    QScopedValueRollback<bool> quiet(m_quiet, true);
    tree->clear();
    m_selected = QPersistentModelIndex();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const {
    UINT count = 0;
    if (QTreeWidget* tree = TreeWidget()) {
        // Every item at every depth is counted, whether collapsed or not.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) ++count;
    }
    return count;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    QTreeWidget* tree = TreeWidget();
    return tree ? tree->topLevelItem(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    // A null item asks for the first top-level item, treated as the children of the invisible
    // root.
    return item ? item->child(0) : GetRootItem();
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    if (!item) return nullptr;
    // child and topLevelItem answer null past either end, and that null ends a sibling walk.
    if (QTreeWidgetItem* parent = item->parent()) return parent->child(parent->indexOfChild(item) + 1);
    QTreeWidget* tree = TreeWidget();
    return tree->topLevelItem(tree->indexOfTopLevelItem(item) + 1);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
    if (!item) return nullptr;
    if (QTreeWidgetItem* parent = item->parent()) return parent->child(parent->indexOfChild(item) - 1);
    QTreeWidget* tree = TreeWidget();
    return tree->topLevelItem(tree->indexOfTopLevelItem(item) - 1);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    return item ? item->parent() : nullptr;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
    QTreeWidget* tree = TreeWidget();
    return tree ? tree->itemAt(QPoint(0, 0)) : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    return item && item->childCount() > 0;
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
    if (!item) return std::string();
    // The stored bytes are answered while the label still shows them; once the label differs, its
    // text is converted instead.
    return fw::ToAnsi(item->text(0), item->data(0, kBytesRole).toByteArray().toStdString());
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text) {
    if (!item) return FALSE;
    item->setText(0, fw::FromAnsi(text));
    // The label and the bytes are set together, so GetItemText afterwards returns exactly these
    // bytes.
    item->setData(0, kBytesRole, QByteArray::fromStdString(text));
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    if (!item) return FALSE;
    image = fw::TreeItemImage(item);
    selectedImage = fw::TreeItemSelectedImage(item);
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    if (!item) return FALSE;
    fw::SetTreeItemImages(item, image, selectedImage, QIcon());
    ShowImages(item);
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    return fw::TreeItemData(item);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    if (!item) return FALSE;
    fw::SetTreeItemData(item, data);
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    if (!item) return FALSE;
    switch (code) {
    // Any other code answers FALSE and leaves the item as it was.
    case TVE_EXPAND: item->setExpanded(true); return TRUE;
    case TVE_COLLAPSE: item->setExpanded(false); return TRUE;
    case TVE_TOGGLE: item->setExpanded(!item->isExpanded()); return TRUE;
    default: return FALSE;
    }
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return FALSE;
    // Selecting from code sends no TVN_SELCHANGED, but OnSelectionChanged still updates
    // m_selected.
    QScopedValueRollback<bool> quiet(m_quiet, true);
    if (item) {
        tree->setCurrentItem(item);
    } else {
        tree->clearSelection();
    }
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return nullptr;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    // The tree uses single selection, so at most one item is ever selected.
    return selected.isEmpty() ? nullptr : selected.first();
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
    QTreeWidget* tree = TreeWidget();
    if (!tree || !item) return FALSE;
    // Every ancestor is expanded first, then the tree scrolls so the item is shown.
    for (QTreeWidgetItem* above = item->parent(); above; above = above->parent()) above->setExpanded(true);
    tree->scrollToItem(item);
    return TRUE;
}

// The parts of an item's cell as the style lays them out: its icon, then its label, as wide
// as the label's text.
QRect CTreeCtrl::LabelRect(HTREEITEM item) const {
    QTreeWidget* tree = TreeWidget();
    QStyleOptionViewItem option;
    option.initFrom(tree);
    // The row's visual rect starts past the indentation, so everything below is measured from
    // there.
    option.rect = tree->visualItemRect(item);
    option.font = tree->font();
    option.text = item->text(0);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A decoration is declared only for items that have an icon, so the label then starts after
    // the icon. Its size is the tree's icon size, or the style's small-icon size when the tree's
    // is invalid.
    if (!item->icon(0).isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = item->icon(0);
        option.decorationSize = tree->iconSize().isValid()
                                    ? tree->iconSize()
                                    : QSize(tree->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                            tree->style()->pixelMetric(QStyle::PM_SmallIconSize));
    }
    // The style places the text rect, and only its left edge is kept from here on.
    QRect text = tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, tree);
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    // The width is the text's advance plus a margin on each side. For example, a focus-frame
    // metric of 1 gives a margin of 2, and a 50-pixel text then gets a width of 54.
    text.setWidth(tree->fontMetrics().horizontalAdvance(option.text) + 2 * margin);
    // The top and bottom come from the whole row, so the label rect is exactly as tall as the row.
    text.setTop(option.rect.top());
    text.setBottom(option.rect.bottom());
    return text;
}

HTREEITEM CTreeCtrl::HitTest(QPoint point, UINT* flags) const {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return nullptr;
    // Right of the labels the row goes on beyond the tree's one column.
    HTREEITEM item = tree->itemAt(point);
    // itemAt finds nothing right of the column, so a miss inside the viewport retries at x 0 on
    // the same row.
    if (!item && point.x() >= 0 && point.x() < tree->viewport()->width()) item = tree->itemAt(QPoint(0, point.y()));
    UINT where = TVHT_NOWHERE;
    // The cases are checked from the right: on the label; right of its left edge; between the
    // cell's left edge and the label (the icon); within one indentation left of the cell for an
    // item with children whose button shows; and anywhere else further left (the indent).
    if (item) {
        const QRect cell = tree->visualItemRect(item);
        const QRect label = LabelRect(item);
        if (label.contains(point)) {
            where = TVHT_ONITEMLABEL;
        } else if (point.x() >= label.left()) {
            where = TVHT_ONITEMRIGHT;
        } else if (point.x() >= cell.left()) {
            where = TVHT_ONITEMICON;
        } else if (point.x() >= cell.left() - tree->indentation() && item->childCount() > 0 &&
                   (item->parent() || tree->rootIsDecorated())) {
            where = TVHT_ONITEMBUTTON;
        } else {
            where = TVHT_ONITEMINDENT;
        }
    }
    // flags may be null. The item is answered either way, even for TVHT_ONITEMINDENT.
    if (flags) *flags = where;
    return item;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, QRect* rect, BOOL textOnly) const {
    QTreeWidget* tree = TreeWidget();
    if (!tree || !item || !rect) return FALSE;
    const QRect cell = tree->visualItemRect(item);
    // An item that is not shown, such as one under a collapsed parent, has an invalid rect and
    // fails. Otherwise the answer is the label only when textOnly is set, or the whole row across
    // the viewport's width from x 0.
    if (!cell.isValid()) return FALSE;
    *rect = textOnly ? LabelRect(item) : QRect(0, cell.top(), tree->viewport()->width(), cell.height());
    return TRUE;
}
