// The folder tree's edits: inserting, renaming, deleting and moving folders. All but the
// deletion write the store at once.
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "frame/private_messages.h"
#include "framework/prompts.h"
#include "framework/text_codec.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/folders/folder_answers.h"
#include "operations/folders/folder_use.h"
#include "operations/kernel_text.h"
#include "operations/project/kernel_calls.h"
#include "operations/project/project_state.h"
#include "operations/storing/store_write.h"
#include "panes/folder_tree/folder_name.h"
#include "panes/folder_tree/folder_tree.h"

namespace {

constexpr char kNewFolderName[] = "new folder";
constexpr char kDeleteCaption[] = "Waarschuwing verwijderen directory";

bool MayEditFolders() {
    // Both roles are required. A plain administrator is refused here without a word, unlike in
    // DeleteFolder, which tells an administrator who lacks the super role.
    return IsAdministrator() && IsSuperAdministrator();
}

// Whether candidate is item or lies below it.
bool WithinItem(const QTreeWidgetItem* candidate, const QTreeWidgetItem* item) {
    // Walks up the parents from candidate, so a null candidate, or one in another branch, ends in
    // false.
    for (; candidate; candidate = candidate->parent()) {
        if (candidate == item) return true;
    }
    return false;
}

// The child folders of folder, also those that the folder filter hides.
std::vector<void*> EveryChildFolder(void* folder) {
    // Held while the children are counted and read, so the count and each index i refer to the
    // same list, hidden folders included.
    AllChildFolders allChildren;
    std::vector<void*> children;
    const int count = nuvGetIndexListNoChildren(folder);
    for (int i = 0; i < count; ++i) children.push_back(nuvGetIndexListChild(folder, i));
    return children;
}

bool Confirmed(const char* question) {
    return fw::ShowMessageBox(question, MB_OKCANCEL, kDeleteCaption) == IDOK;
}

}  // namespace

// ---- Inserting ----

void CLeftView::InsertFolder() {
    if (!MayEditFolders()) return;
    // With a current item below the root level, the new folder becomes its sibling: the parent is
    // made the current item and gets a subfolder, and currentTreeItem stays on that parent
    // afterwards.
    if (currentTreeItem && currentTreeItem->parent()) {
        currentTreeItem = currentTreeItem->parent();
        InsertSubFolder();
        return;
    }
    // Index level 0 inserts a base index and level k a sub-index of type k - 1; for example, level
    // 2 uses nuvGetSubIndexType(1). A null parent makes the new folder a root folder.
    void* folder = currentIndexType != 0
                       ? static_cast<void*>(nuvInsertSubIndex(
                             kNewFolderName, nullptr, nuvGetSubIndexType(currentIndexType - 1)))
                       : static_cast<void*>(nuvInsertBaseIndex(kNewFolderName, nullptr));
    if (!folder) return;
    QTreeWidgetItem* item =
        NewItem(nullptr, kNewFolderName, folder, FolderImages::Closed, FolderImages::Open);
    GetTreeCtrl()->setCurrentItem(item);
    WriteStoreAndReport();
}

void CLeftView::InsertSubFolder() {
    if (!MayEditFolders() || !currentTreeItem) return;
    void* parent = ItemFolder(currentTreeItem);
    // Relabelling the parent also yields its visible document count, which picks the new child's
    // images below.
    int parentCount = 0;
    currentTreeItem->setText(0, fw::FromAnsi(MakeItemLabel(parent, parentCount)));
    void* folder = currentIndexType != 0
                       ? static_cast<void*>(nuvInsertSubIndex(kNewFolderName,
                                                              static_cast<sub_index*>(parent),
                                                              nuvGetSubIndexType(currentIndexType - 1)))
                       : static_cast<void*>(
                             nuvInsertBaseIndex(kNewFolderName, static_cast<base_index*>(parent)));
    if (!folder) return;
    // The selected image is the open counterpart of the closed one, kOpenImageOffset places
    // further on.
    const int image = PlainOrGreen(parentCount);
    QTreeWidgetItem* item = NewItem(currentTreeItem, kNewFolderName, folder, image,
                                    image + kOpenImageOffset);
    // The parent is expanded first so that the new child is visible when it becomes the current
    // item.
    currentTreeItem->setExpanded(true);
    GetTreeCtrl()->setCurrentItem(item);
    WriteStoreAndReport();
}

// ---- Renaming ----

std::optional<std::string> CLeftView::OnBeginLabelEdit(QTreeWidgetItem* item) {
    return Text(nuvGetIndexListName(ItemFolder(item)));
}

bool CLeftView::OnEndLabelEdit(QTreeWidgetItem* item, const std::string& text) {
    // An empty edit is dropped, and the label keeps its folder name and count either way.
    if (MayEditFolders() && !text.empty()) RenameFolder(item, text);
    return false;  // the label is the one set here, never the edited text itself
}

void CLeftView::RenameFolder(QTreeWidgetItem* item, const std::string& name) {
    // A name with a forbidden character is refused with a message, and the item keeps its old
    // label because OnEndLabelEdit returns false.
    if (HasForbiddenFolderCharacter(name)) {
        fw::ShowMessageBox(std::string("De foldernaam bevat ongeldige karakters. De volgende "
                                       "karakters zijn niet toegestaan: ") +
                               kForbiddenFolderCharacters,
                           MB_OK | MB_ICONEXCLAMATION, "Ongeldige foldernaam");
        return;
    }
    void* folder = ItemFolder(item);
    // An edit that leaves the name as it was changes nothing, so nothing is written.
    if (name == Text(nuvGetIndexListName(folder))) return;
    if (currentIndexType != 0) {
        nuvSetSubIndexName(folder, name.c_str());
    } else {
        nuvSetBaseIndexName(folder, name.c_str());
    }
    int count = 0;
    item->setText(0, fw::FromAnsi(MakeItemLabel(folder, count)));
    WriteStoreAndReport();
}

// ---- Deleting ----

void CLeftView::DeleteFolder() {
    // A non-administrator gets no message; an administrator without the super role is told why.
    if (!IsAdministrator()) return;
    if (!IsSuperAdministrator()) {
        fw::ShowMessageBox("U heeft onvoldoende rechten als BEHEERDER om een directory te verwijderen.");
        return;
    }
    QTreeWidgetItem* item = GetSelectedItem();
    if (!item) return;
    void* folder = ItemFolder(item);
    // The documents are counted as the user sees them, under the filters; the folder filter
    // is set aside only to reach the child folders it hides.
    if (FolderAnswers::VisibleDocumentCount(folder) != 0) {
        fw::ShowMessageBox("Kan directory niet verijderen omdat er nog documenten in deze "
                           "directory aanwezig zijn.");
        return;
    }
    // Documents hidden from the list can still refer to the folder, so they are checked after the
    // visible count.
    if (ReferredToByDocument(folder)) {
        fw::ShowMessageBox("Kan directory niet verijderen omdat er nog documenten in deze "
                           "directory aanwezig zijn,\n deze documenten worden niet getoond maar "
                           "moeten wel verwijderd worden alvorens de directory verwijderd kan "
                           "worden.");
        return;
    }
    // With child folders, the whole subtree is checked and the plural question is asked; otherwise
    // only the singular question is asked.
    if (!EveryChildFolder(folder).empty()) {
        if (!CanDeleteChildren(folder) ||
            !Confirmed("Weet u zeker dat u de geselecteerde directories wilt verwijderen?")) {
            return;
        }
    } else if (!Confirmed("Weet u zeker dat u de geselecteerde directory wilt verwijderen?")) {
        return;
    }
    {
        // The guard stays in scope through the deletion, so that DeleteChildren also reaches child
        // folders that the filter hides.
        AllChildFolders allChildren;
        DeleteChildren(folder);
        nuvDeleteSubIndex(folder);
    }
    // The tree is shown again at the same level, so the old current item is dropped first instead
    // of being left pointing at a replaced item.
    currentTreeItem = nullptr;
    SelectIndexType(currentIndexType);
    SendMessage(ID_EXPAND_ALL);
}

bool CLeftView::CanDeleteChildren(void* folder) {
    // The walk is depth first: a child's own children are checked before the child, and the first
    // folder that fails shows its message and stops the walk, so the user sees at most one
    // message.
    for (void* child : EveryChildFolder(folder)) {
        if (!CanDeleteChildren(child)) return false;
        if (FolderAnswers::VisibleDocumentCount(child) != 0) {
            fw::ShowMessageBox("Kan deze directory niet verijderen omdat er nog documenten in een "
                               "subdirectory aanwezig zijn.");
            return false;
        }
        if (ReferredToByDocument(child)) {
            fw::ShowMessageBox("Kan directory niet verijderen omdat er nog documenten in een "
                               "subdirectory aanwezig zijn,\n deze documenten worden niet getoond "
                               "maar moeten wel verwijderd worden alvorens de directory verwijderd "
                               "kan worden.");
            return false;
        }
    }
    return true;
}

void CLeftView::DeleteChildren(void* folder) {
    // Runs from the last child down, so removing child i never shifts the children still to visit;
    // with three children it deletes 2, 1 and then 0, each after its own subtree.
    for (int i = nuvGetIndexListNoChildren(folder) - 1; i >= 0; --i) {
        void* child = nuvGetIndexListChild(folder, i);
        DeleteChildren(child);
        nuvDeleteSubIndex(child);
    }
}

// ---- Moving ----

void CLeftView::MoveFolderUp() {
    MoveFolder(true);
}

void CLeftView::MoveFolderDown() {
    MoveFolder(false);
}

void CLeftView::MoveFolder(bool up) {
    QTreeWidgetItem* item = GetSelectedItem();
    // The kernel order is changed first, then the tree copies the item to its new place; without a
    // folder there is nothing to move.
    void* folder = ItemFolder(item);
    if (!folder) return;
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    NUVKernel::Session* wrapper = global ? global->GetSessionWrapper() : nullptr;
    session* s = kernel::CurrentSession();
    if (!wrapper || !s) return;
    // m_showingBase, not currentIndexType, chooses between the session's base list and its
    // sub-index list.
    if (m_showingBase) {
        wrapper->MoveBaseIndex(static_cast<base_index*>(folder), up, s->baseIndices);
    } else {
        wrapper->MoveSubIndex(static_cast<sub_index*>(folder), up, s->subIndices);
    }

    QTreeWidget* tree = GetTreeCtrl();
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int siblings = parent ? parent->childCount() : tree->topLevelItemCount();
    // Before the previous sibling, or after the next one; the old item still counts here.
    const int place = up ? std::max(index - 1, 0) : std::min(index + 2, siblings);
    QTreeWidgetItem* moved = CopyItem(item, parent, place);
    {
        // The selection model's signals are blocked while the selected item is deleted, so the
        // deletion reports no selection change before the copy is made current.
        QSignalBlocker quiet(tree->selectionModel());
        // The item's children are deleted with it, so a current item at or below it would be left
        // dangling.
        if (WithinItem(currentTreeItem, item)) currentTreeItem = nullptr;
        delete item;
    }
    tree->setCurrentItem(moved);
    WriteStoreAndReport();
}

QTreeWidgetItem* CLeftView::CopyItem(QTreeWidgetItem* item, QTreeWidgetItem* parent, int index) {
    // A new item exists now, so the cached marks inputs no longer cover every item, and the next
    // renewal must not be skipped.
    m_marksShown.reset();
    auto* copy = new QTreeWidgetItem;
    copy->setText(0, item->text(0));
    SetItemFolder(copy, ItemFolder(item));
    copy->setFlags(item->flags());
    SetImages(copy, ItemImage(item), ItemSelectedImage(item));
    if (parent) {
        parent->insertChild(index, copy);
    } else {
        GetTreeCtrl()->insertTopLevelItem(index, copy);
    }
    // Each child goes to index i of the copy, so the subtree keeps its order at every depth.
    for (int i = 0; i < item->childCount(); ++i) CopyItem(item->child(i), copy, i);
    return copy;
}
