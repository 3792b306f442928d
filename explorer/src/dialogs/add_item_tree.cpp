// The metadata form's folder tree: the folders of one index type, each labelled with its count
// of visible documents and marked red while it is chosen.
#include <QTreeWidget>

#include "dialogs/add_item.h"
#include "framework/paint_once.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"

namespace {

// Positions in the form's image list: the plain folder at 0, the red folder at 1.
enum FolderImage { kPlain = 0, kChosen = 1 };

}  // namespace

FolderWalk CAddItem::WalkFolders() {
    // Each caller holds the returned walk in a local for the whole of its work on the tree.
    return FolderWalk(m_tree->TreeWidget());
}

void* CAddItem::ItemFolder(HTREEITEM item) const {
    // The item's data is the folder pointer InsertFolderItem stored; no item gives null.
    return item ? reinterpret_cast<void*>(m_tree->GetItemData(item)) : nullptr;
}

bool CAddItem::IsChosen(void* folder) const {
    // A null folder is never chosen, so items without a folder always show plain.
    return folder && (folder == m_chosenBase || m_chosenSubIndices.count(folder) != 0);
}

template <typename Walk>
void CAddItem::ForEachRoot(Walk walk) {
    QTreeWidget* tree = m_tree->TreeWidget();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
}

void CAddItem::SelectIndexType(void* type) {
    // A null type or the base index type shows the base-index roots; any other is taken as a
    // sub-index type.
    if (!type || type == nuvGetBaseIndexType()) {
        FillBaseIndexRoots();
    } else {
        FillSubIndexRoots(static_cast<sub_index_type*>(type));
    }
    fw::PaintOnce quiet(m_tree->TreeWidget());
    ForEachRoot([this](HTREEITEM root) { CollapseAll(root); });
}

void CAddItem::FillRoots(const std::vector<void*>& roots) {
    const FolderWalk walk = WalkFolders();
    // Emptied first, so choosing another index type replaces the items rather than adding to them.
    m_tree->DeleteAllItems();
    for (void* folder : roots) {
        InsertChildren(InsertFolderItem(TVI_ROOT, folder), folder,
                       FolderAnswers::ChildCount(folder));
    }
}

void CAddItem::FillBaseIndexRoots() {
    FillRoots(RootFolders(nullptr));
}

void CAddItem::FillSubIndexRoots(sub_index_type* type) {
    FillRoots(RootFolders(type));
}

void CAddItem::InsertChildren(HTREEITEM item, void* folder, int count) {
    const FolderWalk walk = WalkFolders();
    for (int i = 0; i < count; ++i) {
        // Recursion follows the folder hierarchy, each item getting the full subtree below its
        // folder.
        void* child = FolderAnswers::ChildAt(folder, i);
        InsertChildren(InsertFolderItem(item, child), child, FolderAnswers::ChildCount(child));
    }
}

HTREEITEM CAddItem::InsertFolderItem(HTREEITEM parent, void* folder) {
    const int image = IsChosen(folder) ? kChosen : kPlain;
    HTREEITEM item = m_tree->InsertItem(MakeItemLabel(folder), image, image, parent);
    m_tree->SetItemData(item, reinterpret_cast<DWORD_PTR>(folder));
    return item;
}

std::string CAddItem::MakeItemLabel(void* folder) {
    // A folder named Letters with 12 visible documents gets the label "Letters  (12)".
    const std::string count = std::to_string(FolderAnswers::VisibleDocumentCount(folder));
    return Text(nuvGetIndexListName(folder)) + "  (" + count + ")";
}

void CAddItem::RefreshItems() {
    const FolderWalk walk = WalkFolders();
    ForEachRoot([this](HTREEITEM root) { RefreshItem(root); });
}

// Only what differs is set: every change makes the control look at the item's row again.
void CAddItem::RefreshItem(HTREEITEM item) {
    const FolderWalk walk = WalkFolders();
    void* folder = ItemFolder(item);
    const std::string label = MakeItemLabel(folder);
    if (m_tree->GetItemText(item) != label) m_tree->SetItemText(item, label);
    const int image = IsChosen(folder) ? kChosen : kPlain;
    // -1 matches no image, so when the read leaves these unset the image is set.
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
        fw::PaintOnce quiet(m_tree->TreeWidget());
        ForEachRoot([this](HTREEITEM root) { ExpandAll(root); });
    }
    // The scope closes first, so the tree is shown expanded before the first root is scrolled into
    // view.
    if (HTREEITEM first = m_tree->GetRootItem()) m_tree->EnsureVisible(first);
}

void CAddItem::CollapseTree() {
    {
        fw::PaintOnce quiet(m_tree->TreeWidget());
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
    // Only a hit on the label chooses; clicks on the expand button or beside the item leave the
    // folders as they are.
    if (item && (flags & TVHT_ONITEMLABEL)) ChooseFolder(ItemFolder(item));
    *result = 0;
}

void CAddItem::ChooseFolder(void* folder) {
    if (!folder) return;
    void* type = m_indexCombo.SelectedType();
    // Under the base index the clicked folder replaces the chosen base, and clicking it again
    // keeps it chosen; a sub-index folder is let go when erase finds it, else added.
    if (!type || type == nuvGetBaseIndexType()) {
        m_chosenBase = static_cast<base_index*>(folder);
    } else if (!m_chosenSubIndices.erase(folder)) {
        m_chosenSubIndices.insert(folder);
    }
    RefreshItems();
}

// The chosen folders are kept apart from the tree, so switching index types keeps them and the new
// tree marks them again.
void CAddItem::OnIndexTypeChanged() { SelectIndexType(m_indexCombo.SelectedType()); }
