/*
 * Shows the kernel's folders as a Qt tree, either the base index or one sub-index type, and keeps
 * each item's label and image in step with the documents. SelectIndexType fills the roots and,
 * recursively, every child. UpdateAllMarks and RelabelAll then walk those items to renew labels (a
 * name with its visible document count) and images: plain, green for folders with documents while
 * greenFolders is set, red for folders holding a pinned selected document. m_marksShown keeps the
 * inputs of the last renewal so that an unchanged one is skipped. Choosing an item sets the shared
 * currentFolder and saveFocus, then tells the document list and the metadata panel.
 */
#include "panes/folder_tree/folder_tree.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "frame/pane_keys.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "framework/text_codec.h"
#include "framework/tree_items.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_selection.h"
#include "panes/metadata_panel.h"

// 0 while the base index is shown; a value n above 0 shows sub-index type n - 1.
int currentIndexType = 0;
QTreeWidgetItem* currentTreeItem = nullptr;

void ResetFolderTreeState() {
    currentIndexType = 0;
    currentTreeItem = nullptr;
}

CLeftView::CLeftView() = default;

// The folder pointer travels in the item's data as a DWORD_PTR; SetItemFolder stores it the same
// way.
void* CLeftView::ItemFolder(const QTreeWidgetItem* item) {
    return reinterpret_cast<void*>(fw::TreeItemData(item));
}

void CLeftView::SetItemFolder(QTreeWidgetItem* item, void* folder) {
    fw::SetTreeItemData(item, reinterpret_cast<DWORD_PTR>(folder));
}

int CLeftView::ItemImage(const QTreeWidgetItem* item) {
    return fw::TreeItemImage(item);
}

int CLeftView::ItemSelectedImage(const QTreeWidgetItem* item) {
    return fw::TreeItemSelectedImage(item);
}

void CLeftView::OnInitialUpdate() {
    CTreeView::OnInitialUpdate();
    // The images must be loaded before any item is made, because NewItem takes its icon from
    // m_images.
    m_images.Load();
    QTreeWidget* tree = GetTreeCtrl();
    tree->setRootIsDecorated(true);
    // Labels are shown whole; a label wider than the pane scrolls it sideways.
    tree->setTextElideMode(Qt::ElideNone);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Labels are edited by a click on the selected item or by F2.
    tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    currentTreeItem = nullptr;
    SelectIndexType(0);
    CollapseAllRoots();
}

// Each message handled here is passed on to the base WindowProc as well. ID_MENU_INDICES carries
// the index type number in wParam.
LRESULT CLeftView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case ID_MENU_INDICES: {
        const FolderWalk walk = WalkFolders();
        // Cleared before the refill, because clearing the tree deletes the item it points at.
        currentTreeItem = nullptr;
        SelectIndexType(static_cast<int>(wParam));
        UpdateAllMarks();
        break;
    }
    case ID_UPDATE_CONTENT:
        currentTreeItem = nullptr;
        SelectIndexType(0);
        CollapseAllRoots();
        break;
    case ID_INSERT_SUBFOLDER:
        InsertSubFolder();
        break;
    case ID_INSERT_FOLDER:
        InsertFolder();
        break;
    case ID_UPDATE_FOLDERS: {
        const FolderWalk walk = WalkFolders();
        RelabelAll();
        UpdateAllMarks();
        break;
    }
    case ID_EXPAND_ALL:
        ForEachRoot([this](QTreeWidgetItem* root) { ExpandAll(root); });
        // After every subtree is opened, the view is scrolled back to the first root.
        if (QTreeWidgetItem* first = GetTreeCtrl()->topLevelItem(0)) GetTreeCtrl()->scrollToItem(first);
        break;
    case ID_SHOW_SELECTED_IN_TREE:
        UpdateAllMarks();
        break;
    case ID_COLLAPSE_ALL:
        CollapseAllRoots();
        break;
    case ID_REFRESH_CONTENT:
        currentTreeItem = nullptr;
        SelectIndexType(currentIndexType);
        CollapseAllRoots();
        break;
    default:
        break;
    }
    return CTreeView::WindowProc(message, wParam, lParam);
}

// The walks over the root items take every root, also those scrolled out of the window.
template <typename Walk>
void CLeftView::ForEachRoot(Walk walk) {
    QTreeWidget* tree = GetTreeCtrl();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
}

CLeftView::MarksInputs CLeftView::CurrentMarksInputs() {
    // The renewal's inputs: the kernel's folder-documents stamp, the greenFolders setting and the
    // pinned selection in order. Without pinning the list stays empty.
    MarksInputs inputs{NUVKernel::FolderDocumentsStamp(), greenFolders, {}};
    for (int i = 0; pinSelection && selectedDocuments[i]; ++i) {
        inputs.pinnedSelection.push_back(selectedDocuments[i]);
    }
    return inputs;
}

// A renewal that would change no item is left out: a selection change in the list renews the
// marks, and the tree then costs nothing per key however many documents the project holds.
void CLeftView::UpdateAllMarks() {
    MarksInputs inputs = CurrentMarksInputs();
    // Equal inputs mean every label and image would come out as they already are.
    if (m_marksShown == inputs) return;
    const FolderWalk walk = WalkFolders();
    ForEachRoot([this](QTreeWidgetItem* root) { UpdateMarks(root); });
    // Stored only once every root has been renewed.
    m_marksShown = std::move(inputs);
}

void CLeftView::CollapseAllRoots() {
    ForEachRoot([this](QTreeWidgetItem* root) { CollapseAll(root); });
    if (QTreeWidgetItem* first = GetTreeCtrl()->topLevelItem(0)) GetTreeCtrl()->scrollToItem(first);
}

void CLeftView::SelectIndexType(int n) {
    currentIndexType = n;
    m_showingBase = n == 0;
    if (m_showingBase) {
        FillBaseIndexRoots();
    } else {
        // The sub-index types are numbered from 0, so menu number n names type n - 1.
        FillSubIndexRoots(nuvGetSubIndexType(n - 1));
    }
}

void CLeftView::FillRoots(const std::vector<void*>& roots) {
    const FolderWalk walk = WalkFolders();
    QTreeWidget* tree = GetTreeCtrl();
    // Blocks the selection model's signals while the tree is emptied and refilled, so removing the
    // selected item sends no selection change.
    QSignalBlocker quiet(tree->selectionModel());
    tree->clear();
    // Forgets the last inputs, so that the next UpdateAllMarks renews the new items.
    m_marksShown.reset();
    for (void* folder : roots) {
        InsertChildren(InsertFolderItem(nullptr, folder), folder,
                       FolderAnswers::ChildCount(folder));
    }
}

void CLeftView::FillBaseIndexRoots() {
    FillRoots(RootFolders(nullptr));
}

void CLeftView::FillSubIndexRoots(sub_index_type* type) {
    FillRoots(RootFolders(type));
}

void CLeftView::InsertChildren(QTreeWidgetItem* item, void* folder, int count) {
    const FolderWalk walk = WalkFolders();
    // Inserts each child, then that child's own children, so the whole subtree below the folder is
    // built depth first.
    for (int i = 0; i < count; ++i) {
        void* child = FolderAnswers::ChildAt(folder, i);
        InsertChildren(InsertFolderItem(item, child), child, FolderAnswers::ChildCount(child));
    }
}

FolderWalk CLeftView::WalkFolders(FolderAnswers::Need need) {
    return FolderWalk(GetTreeCtrl(), need);
}

std::string CLeftView::MakeItemLabel(void* folder, int& count) {
    std::string label = Text(nuvGetIndexListName(folder));
    count = FolderAnswers::VisibleDocumentCount(folder);
    // A folder named "Reports" with 12 visible documents is labelled "Reports (12)"; with none,
    // just "Reports". The count also goes back to the caller for the image choice.
    if (count != 0) label += " (" + std::to_string(count) + ")";
    return label;
}

int CLeftView::PlainOrGreen(int count) {
    return greenFolders && count != 0 ? FolderImages::ClosedGreen : FolderImages::Closed;
}

bool CLeftView::MarkedBySelection(void* folder) const {
    if (!pinSelection) return false;
    for (document* doc : selectedDocuments) {
        if (!doc) break;
        // Tests both base-index and sub-index membership; the first selected document that matches
        // ends the search.
        if (nuvCheckDocumentBaseIndex(doc, static_cast<base_index*>(folder)) ||
            nuvCheckDocumentSubIndex(doc, static_cast<sub_index*>(folder))) {
            return true;
        }
    }
    return false;
}

// An item is changed only where its images or its label differ: every change makes the
// control look at the item's row again.
void CLeftView::SetImages(QTreeWidgetItem* item, int image, int selectedImage) {
    if (ItemImage(item) == image && ItemSelectedImage(item) == selectedImage) return;
    fw::SetTreeItemImages(item, image, selectedImage, m_images.Icon(image, selectedImage));
}

void CLeftView::SetLabel(QTreeWidgetItem* item, const std::string& text) {
    const QString label = fw::FromAnsi(text);
    if (item->text(0) != label) item->setText(0, label);
}

QTreeWidgetItem* CLeftView::NewItem(QTreeWidgetItem* parent, const std::string& text,
                                    void* folder, int image, int selectedImage) {
    // A new item makes the last inputs stale, so the next UpdateAllMarks does not skip it.
    m_marksShown.reset();
    auto* item = new QTreeWidgetItem;
    item->setText(0, fw::FromAnsi(text));
    SetItemFolder(item, folder);
    // Editable, so the edit triggers set in OnInitialUpdate can rename the folder.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    SetImages(item, image, selectedImage);
    if (parent) {
        parent->addChild(item);
    } else {
        GetTreeCtrl()->addTopLevelItem(item);
    }
    return item;
}

QTreeWidgetItem* CLeftView::InsertFolderItem(QTreeWidgetItem* parent, void* folder) {
    int count = 0;
    std::string label = MakeItemLabel(folder, count);
    const int image = PlainOrGreen(count);
    // The selected image is the open folder of the same colour, which lies kOpenImageOffset
    // positions further on in FolderImages' order.
    return NewItem(parent, label, folder, image, image + kOpenImageOffset);
}

void CLeftView::UpdateMarks(QTreeWidgetItem* item) {
    const FolderWalk walk = WalkFolders();
    void* folder = ItemFolder(item);
    int count = 0;
    SetLabel(item, MakeItemLabel(folder, count));
    // Red wins over green. A folder with a pinned selected document is red whatever its count.
    const int image = MarkedBySelection(folder) ? FolderImages::ClosedRed : PlainOrGreen(count);
    SetImages(item, image, image + kOpenImageOffset);
    for (int i = 0; i < item->childCount(); ++i) UpdateMarks(item->child(i));
}

void CLeftView::RelabelItem(QTreeWidgetItem* item) {
    // Labels are renewed only for a super administrator; for anyone else they stay as they were.
    if (!IsSuperAdministrator()) return;
    const FolderWalk walk = WalkFolders();
    int count = 0;
    SetLabel(item, MakeItemLabel(ItemFolder(item), count));
    for (int i = 0; i < item->childCount(); ++i) RelabelItem(item->child(i));
}

void CLeftView::RelabelAll() {
    if (!IsSuperAdministrator()) return;
    const FolderWalk walk = WalkFolders();
    ForEachRoot([this](QTreeWidgetItem* root) { RelabelItem(root); });
}

// The children first: the control then lays out the whole subtree once, when the item opens,
// rather than once for every folder in it.
void CLeftView::ExpandAll(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) ExpandAll(item->child(i));
    item->setExpanded(true);
}

void CLeftView::CollapseAll(QTreeWidgetItem* item) {
    // Every descendant is closed as well, so reopening an item shows its children closed.
    item->setExpanded(false);
    for (int i = 0; i < item->childCount(); ++i) CollapseAll(item->child(i));
}

// Choosing a folder: it becomes the current folder, whose documents the list shows. The tree's
// marks and the list come from one walk of the kernel.
void CLeftView::OnSelChanging(QTreeWidgetItem* item) {
    const FolderWalk walk = WalkFolders(FolderAnswers::Need::Documents);
    // The item is recorded before the marks message, which reaches WindowProc and renews the
    // marks.
    currentTreeItem = item;
    SendMessage(ID_SHOW_SELECTED_IN_TREE);
    // A folder is now acted on last, so OnSaveDocuments prefers the current folder over the
    // selection.
    saveFocus = 1;
    currentFolder = ItemFolder(item);
    // Without pinning, a null first entry empties the selection as the other panes read it.
    if (!pinSelection) selectedDocuments[0] = nullptr;
    if (pDocumentList) {
        // The list receives the folder pointer in wParam.
        pDocumentList->SendMessage(ID_UPDATE_CONTENT, reinterpret_cast<WPARAM>(currentFolder));
    }
    if (pMetadataPanel) pMetadataPanel->SendMessage(ID_UPDATE_CONTENT);
    UpdateAllMarks();
}

void CLeftView::OnSelChanged(QTreeWidgetItem* item) {
    currentFolder = ItemFolder(item);
}

void CLeftView::OnKeyDown(UINT key, UINT, UINT) {
    // Delete removes the folder first; every key, Delete included, then goes on to HandlePaneKey.
    if (key == VK_DELETE) DeleteFolder();
    HandlePaneKey(key);
}
