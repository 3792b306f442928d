// The metadata form's folder tree: the folders of one index type, each labelled with its count
// of visible documents and marked red while it is chosen.
#include <QTreeWidget>

#include "dialogs/add_item.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"

namespace {

enum FolderImage { kPlain = 0, kChosen = 1 };

// The control paints once, when the outermost guard ends.
class PaintOnce {
public:
    explicit PaintOnce(QWidget* widget) : m_widget(widget), m_repaint(widget->updatesEnabled()) {
        widget->setUpdatesEnabled(false);
    }
    ~PaintOnce() {
        if (m_repaint) m_widget->setUpdatesEnabled(true);
    }
    PaintOnce(const PaintOnce&) = delete;
    PaintOnce& operator=(const PaintOnce&) = delete;

private:
    QWidget* m_widget;
    bool m_repaint;
};

}  // namespace

CAddItem::WalkScope::WalkScope(CAddItem& form) : m_form(form), m_outermost(!form.m_walk) {
    if (!m_outermost) return;
    NUVKernel::CountDocumentsInFolders(form.m_walk.emplace().counts);
    QWidget* tree = form.m_tree->TreeWidget();
    m_repaint = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
}

CAddItem::WalkScope::~WalkScope() {
    if (!m_outermost) return;
    m_form.m_walk.reset();
    // One repaint for the walk.
    if (m_repaint) m_form.m_tree->TreeWidget()->setUpdatesEnabled(true);
}

int CAddItem::VisibleDocumentCount(void* folder) const {
    if (!m_walk) return nuvGetNoDocumentsInSubIndex(folder);
    auto at = m_walk->counts.find(folder);
    return at == m_walk->counts.end() ? 0 : at->second;
}

int CAddItem::ChildCount(void* folder) const {
    return m_walk ? static_cast<int>(m_walk->shown.Children(folder).size())
                  : nuvGetIndexListNoChildren(folder);
}

void* CAddItem::ChildAt(void* folder, int i) const {
    return m_walk ? m_walk->shown.ChildAt(folder, i) : nuvGetIndexListChild(folder, i);
}

void* CAddItem::ItemFolder(HTREEITEM item) const {
    return item ? reinterpret_cast<void*>(m_tree->GetItemData(item)) : nullptr;
}

bool CAddItem::IsChosen(void* folder) const {
    return folder && (folder == m_chosenBase || m_chosenSubIndices.count(folder) != 0);
}

template <typename Walk>
void CAddItem::ForEachRoot(Walk walk) {
    QTreeWidget* tree = m_tree->TreeWidget();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
}

void CAddItem::SelectIndexType(void* type) {
    if (!type || type == nuvGetBaseIndexType()) {
        FillBaseIndexRoots();
    } else {
        FillSubIndexRoots(static_cast<sub_index_type*>(type));
    }
    PaintOnce quiet(m_tree->TreeWidget());
    ForEachRoot([this](HTREEITEM root) { CollapseAll(root); });
}

template <typename RootAt>
void CAddItem::FillRoots(int roots, RootAt rootAt) {
    WalkScope walk(*this);
    m_tree->DeleteAllItems();
    for (int i = 0; i < roots; ++i) {
        void* folder = rootAt(i);
        InsertChildren(InsertFolderItem(TVI_ROOT, folder), folder, ChildCount(folder));
    }
}

void CAddItem::FillBaseIndexRoots() {
    FillRoots(nuvGetBaseIndexListNoRootElements(),
              [](int i) -> void* { return nuvGetBaseIndexListRootElement(i); });
}

void CAddItem::FillSubIndexRoots(sub_index_type* type) {
    FillRoots(nuvGetSubIndexListNoRootElements(type),
              [type](int i) -> void* { return nuvGetSubIndexListRootElement(type, i); });
}

void CAddItem::InsertChildren(HTREEITEM item, void* folder, int count) {
    WalkScope walk(*this);
    for (int i = 0; i < count; ++i) {
        void* child = ChildAt(folder, i);
        InsertChildren(InsertFolderItem(item, child), child, ChildCount(child));
    }
}

HTREEITEM CAddItem::InsertFolderItem(HTREEITEM parent, void* folder) {
    const int image = IsChosen(folder) ? kChosen : kPlain;
    HTREEITEM item = m_tree->InsertItem(MakeItemLabel(folder), image, image, parent);
    m_tree->SetItemData(item, reinterpret_cast<DWORD_PTR>(folder));
    return item;
}

std::string CAddItem::MakeItemLabel(void* folder) {
    const std::string count = std::to_string(VisibleDocumentCount(folder));
    return Text(nuvGetIndexListName(folder)) + "  (" + count + ")";
}

void CAddItem::RefreshItems() {
    WalkScope walk(*this);
    ForEachRoot([this](HTREEITEM root) { RefreshItem(root); });
}

// Only what differs is set: every change makes the control look at the item's row again.
void CAddItem::RefreshItem(HTREEITEM item) {
    WalkScope walk(*this);
    void* folder = ItemFolder(item);
    const std::string label = MakeItemLabel(folder);
    if (m_tree->GetItemText(item) != label) m_tree->SetItemText(item, label);
    const int image = IsChosen(folder) ? kChosen : kPlain;
    int shown = -1;
    int shownSelected = -1;
    m_tree->GetItemImage(item, shown, shownSelected);
    if (shown != image || shownSelected != image) m_tree->SetItemImage(item, image, image);
    for (int i = 0; i < item->childCount(); ++i) RefreshItem(item->child(i));
}

void CAddItem::ExpandAll(HTREEITEM item) {
    m_tree->Expand(item, TVE_EXPAND);
    for (int i = 0; i < item->childCount(); ++i) ExpandAll(item->child(i));
}

void CAddItem::CollapseAll(HTREEITEM item) {
    m_tree->Expand(item, TVE_COLLAPSE);
    for (int i = 0; i < item->childCount(); ++i) CollapseAll(item->child(i));
}

void CAddItem::ExpandTree() {
    {
        PaintOnce quiet(m_tree->TreeWidget());
        ForEachRoot([this](HTREEITEM root) { ExpandAll(root); });
    }
    if (HTREEITEM first = m_tree->GetRootItem()) m_tree->EnsureVisible(first);
}

void CAddItem::CollapseTree() {
    {
        PaintOnce quiet(m_tree->TreeWidget());
        ForEachRoot([this](HTREEITEM root) { CollapseAll(root); });
    }
    if (HTREEITEM first = m_tree->GetRootItem()) m_tree->EnsureVisible(first);
}

// A click on an item's label chooses its folder: the one base-index folder, or one more
// sub-index folder (a chosen one is let go). The tree then handles the click as usual.
void CAddItem::OnTreeClick(NMHDR* header, LRESULT* result) {
    const auto* click = reinterpret_cast<const NMMOUSE*>(header);
    UINT flags = 0;
    HTREEITEM item = m_tree->HitTest(click->pt, &flags);
    if (item && (flags & TVHT_ONITEMLABEL)) ChooseFolder(ItemFolder(item));
    *result = 0;
}

void CAddItem::ChooseFolder(void* folder) {
    if (!folder) return;
    void* type = m_indexCombo.SelectedType();
    if (!type || type == nuvGetBaseIndexType()) {
        m_chosenBase = static_cast<base_index*>(folder);
    } else if (!m_chosenSubIndices.erase(folder)) {
        m_chosenSubIndices.insert(folder);
    }
    RefreshItems();
}

void CAddItem::OnIndexTypeChanged() { SelectIndexType(m_indexCombo.SelectedType()); }
