/*
 * Builds the widget of each kind of view and ties a view to its document and frame. Create asks
 * the kind's CreateViewWidget for a widget, binds it, then registers the view with the creation
 * context's document and with the nearest frame; the destructor takes it off the document again. A
 * form view is a scroll area around a form widget whose size SetScrollSizes sets; a tree view is a
 * one-column tree whose label edits and selection changes go to the view's virtual hooks; a list
 * view is a flat tree widget used for rows under columns.
 */
#include "framework/view.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "framework/dialog.h"
#include "framework/document.h"
#include "framework/frame_window.h"
#include "framework/resources.h"
#include "framework/text_codec.h"

// Runs when PostNcDestroy deletes the view after its widget is gone, so the document never keeps a
// deleted view.
CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

// Fails only when CreateViewWidget answers null. The widget is bound before the document and frame
// learn of the view, so GetParentFrame can already walk up from it.
BOOL CView::Create(QWidget* parent, UINT id, QSize size, CCreateContext* context) {
    QWidget* widget = CreateViewWidget(parent);
    if (!widget) return FALSE;
    widget->resize(size);
    SetDlgCtrlID(id);
    AttachWidget(widget);
    if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
    if (CFrameWnd* frame = GetParentFrame()) frame->AddView(this);
    return TRUE;
}

CFrameWnd* CView::GetParentFrame() const {
    // Walks the window objects above the view, skipping widgets that have none of their own; the
    // nearest frame wins, null when there is none.
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) return frame;
    }
    return nullptr;
}

QWidget* CView::CreateViewWidget(QWidget* parent) {
    return new QWidget(parent);
}

LRESULT CView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    return CWnd::OnWndMsg(message, wParam, lParam);
}

// The scroll area does not resize the form, so the form keeps the size SetScrollSizes gives it and
// the area scrolls when the form is larger. The template only chooses the form's font; an unknown
// template id leaves the default font.
QWidget* CFormView::CreateViewWidget(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget;
    QSize size(0, 0);
    if (const DialogTemplate* resource = fw::FindDialog(m_templateId)) {
        form->setFont(fw::DialogFont(resource->fontName, resource->pointSize));
    }
    form->resize(size);
    area->setWidget(form);
    area->setWidgetResizable(false);
    return area;
}

QWidget* CFormView::FormWidget() const {
    // Null before the view's widget exists and after it is gone.
    auto* area = static_cast<QScrollArea*>(GetWidget());
    return area ? area->widget() : nullptr;
}

void CFormView::SetScrollSizes(QSize total) {
    if (QWidget* form = FormWidget()) form->resize(total);
}

QSize CFormView::GetTotalSize() const {
    QWidget* form = FormWidget();
    return form ? form->size() : QSize();
}

// Begins and ends a label edit through the view: the editor starts with the view's text, and
// that text reaches the item only when the view agrees.
class TreeLabelDelegate : public QStyledItemDelegate {
public:
    TreeLabelDelegate(CTreeView* view, QTreeWidget* tree)
        : QStyledItemDelegate(tree), m_view(view), m_tree(tree) {}

    // Called again whenever the item changes while it is edited; what the user typed stays.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* item = m_tree->itemFromIndex(index);
        // The property marks an editor whose edit has begun, so a second call leaves what the user
        // typed instead of resetting it.
        if (!line || !item || line->property(kBeganWith).isValid()) return;
        // The view's text wins; without one the shown label is converted to the model's bytes, and
        // those bytes are kept on the editor until the edit ends.
        const std::optional<std::string> text = m_view->OnBeginLabelEdit(item);
        const std::string began = text ? *text : fw::ToAnsi(item->text(0));
        line->setProperty(kBeganWith, QByteArray::fromStdString(began));
        line->setText(fw::FromAnsi(began));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* item = m_tree->itemFromIndex(index);
        if (!line || !item) return;
        // The bytes stored by setEditorData are handed to ToAnsi with the typed text.
        const std::string began = line->property(kBeganWith).toByteArray().toStdString();
        // The label changes only when the view answers true; otherwise the model keeps its old
        // text.
        if (m_view->OnEndLabelEdit(item, fw::ToAnsi(line->text(), began))) {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

private:
    static constexpr char kBeganWith[] = "fwLabelEditBeganWith";
    CTreeView* m_view;
    QTreeWidget* m_tree;
};

QWidget* CTreeView::CreateViewWidget(QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    // Every item is one line high; the control then never measures rows one by one.
    tree->setUniformRowHeights(true);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    // Parented to the tree, so the delegate is deleted with it.
    tree->setItemDelegate(new TreeLabelDelegate(this, tree));
    // Only a selection that ends up non-empty is reported, with its first item; clearing the
    // selection reaches neither hook. Both hooks run after the change, one right after the other,
    // and the connection ends with the tree.
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, tree,
                     [this, tree] {
                         QList<QTreeWidgetItem*> selected = tree->selectedItems();
                         if (selected.isEmpty()) return;
                         OnSelChanging(selected.first());
                         OnSelChanged(selected.first());
                     });
    return tree;
}

QTreeWidgetItem* CTreeView::GetSelectedItem() const {
    QTreeWidget* tree = GetTreeCtrl();
    if (!tree) return nullptr;
    // Null when nothing is selected; with several items selected, the first one.
    QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidget* CTreeView::GetTreeCtrl() const {
    return static_cast<QTreeWidget*>(GetWidget());
}

// A tree widget without root decoration or expanding, so items stay flat rows; it starts with no
// columns and does not stretch the last one.
QWidget* CListView::CreateViewWidget(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setColumnCount(0);
    list->header()->setStretchLastSection(false);
    return list;
}

QTreeWidget* CListView::GetListCtrl() const {
    // qobject_cast answers null when the view's widget is not a QTreeWidget.
    return qobject_cast<QTreeWidget*>(GetWidget());
}
