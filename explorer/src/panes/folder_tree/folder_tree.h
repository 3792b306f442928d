#pragma once
// The folder tree, the lower-left pane: the folders of one index type, the base index or one
// sub-index type, each labelled with its name and the number of documents that the document
// list would show for it. Choosing a folder makes it the current folder; a super-administrator
// creates, renames, deletes and moves folders here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/view.h"
#include "operations/folders/folder_walk.h"
#include "panes/folder_tree/folder_images.h"

class QTreeWidgetItem;
struct document;
struct sub_index_type;

// The index level that the tree shows: 0 the base index, k the sub-index type k - 1.
extern int currentIndexType;
// The item whose folder was chosen last, or null.
extern QTreeWidgetItem* currentTreeItem;
// The base index and no item, as at the start of the program.
void ResetFolderTreeState();

class CLeftView : public CTreeView {
public:
    CLeftView();

    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Inserts the count children of folder below item, each with its own children.
    virtual void InsertChildren(QTreeWidgetItem* item, void* folder, int count);
    // The folder's name, with " (n)" when n of its documents are visible; count gets n.
    virtual std::string MakeItemLabel(void* folder, int& count);
    virtual void FillBaseIndexRoots();
    virtual void FillSubIndexRoots(sub_index_type* type);
    // Shows index level n.
    virtual void SelectIndexType(int n);
    // Renews the label and the colour of item and of every item below it.
    virtual void UpdateMarks(QTreeWidgetItem* item);
    // For a super-administrator: renews the label of item and of every item below it.
    virtual void RelabelItem(QTreeWidgetItem* item);
    virtual void RelabelAll();
    virtual void ExpandAll(QTreeWidgetItem* item);
    virtual void CollapseAll(QTreeWidgetItem* item);
    // Whether no child folder of folder, at any depth, is referred to by a document; tells the
    // user why not.
    virtual bool CanDeleteChildren(void* folder);
    // Unlinks the child folders of folder, at every depth.
    virtual void DeleteChildren(void* folder);

    // The main frame's commands: the selected folder one place up or down among its siblings.
    void MoveFolderUp();
    void MoveFolderDown();

    // The folder of an item, and its images while not selected and while selected.
    static void* ItemFolder(const QTreeWidgetItem* item);
    static int ItemImage(const QTreeWidgetItem* item);
    static int ItemSelectedImage(const QTreeWidgetItem* item);

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnSelChanging(QTreeWidgetItem* item) override;
    void OnSelChanged(QTreeWidgetItem* item) override;
    // The folder's name alone: the count is only shown.
    std::optional<std::string> OnBeginLabelEdit(QTreeWidgetItem* item) override;
    bool OnEndLabelEdit(QTreeWidgetItem* item, const std::string& text) override;

private:
    // What the labels and colours of the items follow besides the folders' names: the kernel's
    // folder documents, the green rule and the pinned selection.
    struct MarksInputs {
        std::uint64_t folderDocuments = 0;
        bool green = false;
        std::vector<document*> pinnedSelection;  // empty while the selection is not pinned
        bool operator==(const MarksInputs&) const = default;
    };
    static MarksInputs CurrentMarksInputs();

    // The open image of a folder follows its closed image by this many places.
    static constexpr int kOpenImageOffset = FolderImages::Open - FolderImages::Closed;

    static void SetItemFolder(QTreeWidgetItem* item, void* folder);
    // The images of a folder with count visible documents that no pinned selection marks.
    static int PlainOrGreen(int count);
    void SetImages(QTreeWidgetItem* item, int image, int selectedImage);
    static void SetLabel(QTreeWidgetItem* item, const std::string& text);
    // A new item for folder, labelled and coloured, at the end of parent's children (null
    // parent: of the root level).
    QTreeWidgetItem* InsertFolderItem(QTreeWidgetItem* parent, void* folder);
    QTreeWidgetItem* NewItem(QTreeWidgetItem* parent, const std::string& text, void* folder,
                             int image, int selectedImage);
    // Empties the tree and inserts the roots with their children.
    void FillRoots(const std::vector<void*>& roots);
    template <typename Walk>
    void ForEachRoot(Walk walk);
    void UpdateAllMarks();
    // Collapses every folder and shows the first root.
    void CollapseAllRoots();
    bool MarkedBySelection(void* folder) const;

    void InsertFolder();
    void InsertSubFolder();
    void RenameFolder(QTreeWidgetItem* item, const std::string& name);
    void DeleteFolder();
    void MoveFolder(bool up);
    // A copy of item with its children below parent at index, in place of item.
    QTreeWidgetItem* CopyItem(QTreeWidgetItem* item, QTreeWidgetItem* parent, int index);

    // A walk over the tree's folders, see FolderWalk.
    FolderWalk WalkFolders(FolderAnswers::Need need = FolderAnswers::Need::Counts);

    FolderImages m_images;
    bool m_showingBase = true;
    // The inputs of the last renewal of every item's marks, while no item was made since.
    std::optional<MarksInputs> m_marksShown;
};
