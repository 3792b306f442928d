#pragma once
// The metadata form "Documenten": the document type, the base-index folder, the sub-index
// folders, the element values, the unique id and version of documents, and the facts of the
// stored file. One form serves the six modes of the add session: 0 edit one document (or make
// a slot), 1 a file of a batch being added, 2 the first file of a zip bundle, 3 the bundle's
// further files (never shown), 4 the folders of several documents, 5 their type and chosen
// values.
//
// The form works on the kernel's documents themselves; the documents it makes for the user to
// edit are removed again unless OK keeps them (a new file's document, a slot).
#include <optional>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

#include "dialogs/document_type_combo.h"
#include "dialogs/index_combo.h"
#include "framework/dialog.h"
#include "framework/image_list.h"
#include "framework/toolbar.h"
#include "framework/tree_ctrl.h"
#include "operations/folders/folder_walk.h"
#include "res/resource.h"

struct base_index;
struct document;
struct document_type;
struct sub_index_type;
class CButton;
class CEdit;
class CStatic;

class CAddItem : public CDialog {
public:
    explicit CAddItem(CWnd* parent = nullptr);
    ~CAddItem() override;

    // The folder tree.
    virtual void FillBaseIndexRoots();
    virtual void FillSubIndexRoots(sub_index_type* type);
    // Shows the folders of the index type (the base index for null), every folder closed.
    virtual void SelectIndexType(void* type);
    // Inserts the count children of folder below item, each with its own children.
    virtual void InsertChildren(HTREEITEM item, void* folder, int count);
    // The folder's name, two blanks and its number of visible documents in brackets.
    virtual std::string MakeItemLabel(void* folder);
    // Renews the label and the mark of item and of every item below it.
    virtual void RefreshItem(HTREEITEM item);
    virtual void RefreshItems();
    // Shows the element lines of doc as they are under type, with type's description.
    virtual void ShowElementLines(document_type* type, document* doc);
    virtual void ExpandAll(HTREEITEM item);
    virtual void CollapseAll(HTREEITEM item);

    // Shows and enables the controls that the add session's mode uses.
    void ShowControlsForMode();
    // Sets the form up for the add session's mode; closes it at once under "OK for ALL".
    void InitForMode();
    // Shows doc: its folders, file facts, unique id, version, type and element lines.
    void LoadDocument(document* doc);
    // A document the form made (see CreateProvisionalDocument in operations), kept in the
    // project only when track is false and OK keeps it; tracked ones go when the form closes.
    document* CreateProvisionalDocument(const std::string& name, bool useFileFacts, bool track);
    // Mode 1: the document of the file being added, shown; false, the form closed, when the
    // project cannot take the file.
    bool PrepareDocumentForFile();
    // Writes the controls that the mode shows into doc: type, values, unique id, version and
    // folders; with withFileName also the file name and extension.
    void ApplyFormToDocument(document* doc, bool withFileName);
    void RemoveTrackedDocuments();
    // "Open": a copy of the document's file opened with the desktop's default application.
    void OpenStoredCopy();
    // "Link File": an administrator gives a document without a file its file.
    void LinkFile();
    // "OK for ALL (Zip)": the batch's files into one zip bundle.
    void OnOkForAllZip();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // What the controls that the mode shows hold, read once for any number of documents.
    struct FormValues {
        document_type* type = nullptr;  // null: the type stays
        std::vector<std::pair<int, std::string>> lines;  // line number and value
        std::optional<std::string> fileName;
        std::optional<std::string> fileExtension;
        std::optional<std::string> uniqueId;
        std::optional<std::string> version;
        bool folders = false;  // the chosen folders replace the document's
    };
    FormValues ReadForm(bool withFileName) const;
    void WriteForm(const FormValues& values, document* doc) const;

    // The form's controls, from its template.
    void BindControls();
    bool CreateTreeToolbar();
    // Moves the controls down by the toolbar's height and grows the form by it.
    void MakeRoomForToolbar();
    void MapHandlers();

    void OnOkForAll();
    void OnTreeClick(NMHDR* header, LRESULT* result);
    void OnIndexTypeChanged();
    void OnDocumentTypeChanged();
    // The toolbar's commands for every root item, the first root shown afterwards.
    void ExpandTree();
    void CollapseTree();

    // Whether the control shows when the form does.
    bool Shown(UINT id) const;
    void Show(UINT id, bool show);
    void Enable(UINT id, bool enable);
    std::string EditText(UINT id) const;
    void SetEditText(UINT id, const std::string& text);

    // Folder tree.
    bool IsChosen(void* folder) const;
    // Chooses the folder of the item clicked.
    void ChooseFolder(void* folder);
    void* ItemFolder(HTREEITEM item) const;
    HTREEITEM InsertFolderItem(HTREEITEM parent, void* folder);
    // Empties the tree and inserts the roots with their children.
    void FillRoots(const std::vector<void*>& roots);
    template <typename Walk>
    void ForEachRoot(Walk walk);
    // A walk over the tree's folders, see FolderWalk.
    FolderWalk WalkFolders();

    // Element lines.
    // The document whose lines show for doc under type: doc itself when it has that type, else
    // a tracked copy of doc given that type, so that doc keeps its type until OK.
    document* DocumentShownAs(document_type* type, document* doc);
    void ShowLine(int line, document* doc, int n);
    void HideLine(int line);
    // The value of line i as the user left it: the text shown unchanged, whole; an edited text
    // at most 255 bytes, cut between characters.
    std::string LineValue(int line) const;

    IndexCombo m_indexCombo;
    DocumentTypeCombo m_typeCombo;
    CTreeCtrl* m_tree = nullptr;
    CToolBar m_toolbar;
    CImageList m_images;

    base_index* m_chosenBase = nullptr;
    std::unordered_set<void*> m_chosenSubIndices;
    std::vector<document*> m_tracked;
    document* m_retypedCopy = nullptr;  // a tracked copy that shows another type's lines
    std::string m_shownValues[kFormElementLines];
    bool m_closingItself = false;  // OnOK runs from InitForMode, the form not shown
};

// The metadata form for the file in fileFacts, shown modally over the main window.
void RunAddItemForm();
