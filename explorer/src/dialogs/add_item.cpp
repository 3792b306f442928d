/*
 * Runs the metadata form over the shared addSession. OnInitDialog binds the tree and combo boxes,
 * builds the folder images and toolbar, shows the controls of the session's mode and loads the
 * current document through InitForMode. LoadDocument copies a document's folders into m_chosenBase
 * and m_chosenSubIndices, which the tree code reads to mark folders, and copies its facts into the
 * controls. On OK, ReadForm takes only the shown controls and WriteForm puts them into one
 * document, or in modes 4 and 5 into each edited document; OK and Cancel both remove the tracked
 * provisional documents before the dialog ends.
 */
#include "dialogs/add_item.h"

#include <QDialog>
#include <QWidget>

#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "framework/bitmap.h"
#include "framework/controls.h"
#include "framework/prompts.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/added_file_document.h"
#include "operations/adding/link_file.h"
#include "operations/adding/provisional_document.h"
#include "operations/copies/document_copy.h"
#include "operations/copies/open_document_copy.h"
#include "operations/folders/folder_answers.h"
#include "operations/folders/folder_hierarchy.h"
#include "operations/kernel_text.h"
#include "operations/progress/progress_host.h"
#include "operations/project/open_project_required.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"

namespace {

// The name of the provisional document that modes 4 and 5 fill in on behalf of several documents
// at once.
constexpr char kMultiple[] = "<multiple>";

}  // namespace

CAddItem::CAddItem(CWnd* parent) : CDialog(IDD_ADD_ITEM, parent) { MapHandlers(); }

CAddItem::~CAddItem() = default;

void CAddItem::MapHandlers() {
    MapCommand(IDC_FORM_OK_FOR_ALL, [this] { OnOkForAll(); });
    MapCommand(IDC_FORM_OK_FOR_ALL_ZIP, [this] { OnOkForAllZip(); });
    MapCommand(IDC_FORM_CANCEL, [this] { OnCancel(); });
    MapCommand(IDC_FORM_OPEN, [this] { OpenStoredCopy(); });
    MapCommand(IDC_FORM_LINK_FILE, [this] { LinkFile(); });
    MapCommand(ID_TREE_EXPAND, [this] { ExpandTree(); });
    MapCommand(ID_TREE_COLLAPSE, [this] { CollapseTree(); });
    MapNotify(NM_CLICK, IDC_FORM_TREE,
              [this](NMHDR* header, LRESULT* result) { OnTreeClick(header, result); });
    MapControlNotification(CBN_SELCHANGE, IDC_FORM_INDEX_TYPE, [this] { OnIndexTypeChanged(); });
    MapControlNotification(CBN_SELCHANGE, IDC_FORM_DOCUMENT_TYPE,
                           [this] { OnDocumentTypeChanged(); });
}

// ---- Setting the form up ----

BOOL CAddItem::OnInitDialog() {
    CDialog::OnInitDialog();
    BindControls();
    // Without the tree or either combo box the form cannot work, so it ends as cancelled before
    // anything is loaded.
    if (!m_tree || !m_indexCombo.Box() || !m_typeCombo.Box()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ShowControlsForMode();
    // The image's position is what the tree uses to mark folders: 0 is the plain folder and 1 the
    // red one, as kPlain and kChosen expect. A bitmap that fails to load still adds an empty icon,
    // so later positions keep their index.
    m_images.Create(16, 16, 0, 3, 0);
    for (UINT id : {IDB_FOLDER_CLOSED, IDB_FOLDER_CLOSED_RED, IDB_FOLDER_CLOSED}) {
        CBitmap bitmap;
        m_images.Add(bitmap.LoadBitmap(id) ? QIcon(bitmap.ButtonPixmap()) : QIcon());
    }
    m_tree->SetImageList(&m_images, TVSIL_NORMAL);
    m_tree->DeleteAllItems();
    if (!CreateTreeToolbar()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    MakeRoomForToolbar();
    // Both combos are filled before InitForMode, because LoadDocument reads the selected index
    // type and selects the document's type in them.
    m_indexCombo.Fill();
    m_typeCombo.Fill();
    InitForMode();
    return TRUE;
}

void CAddItem::BindControls() {
    m_tree = fw::BoundControl<CTreeCtrl>(this, IDC_FORM_TREE);
    m_indexCombo.Attach(fw::BoundControl<CComboBox>(this, IDC_FORM_INDEX_TYPE));
    m_typeCombo.Attach(fw::BoundControl<CComboBox>(this, IDC_FORM_DOCUMENT_TYPE));
}

bool CAddItem::CreateTreeToolbar() {
    if (!m_toolbar.CreateEx(this, AFX_IDW_TOOLBAR) || !m_toolbar.LoadToolBar(IDR_TREE_TOOLBAR)) {
        return false;
    }
    if (dialogToolbarBitmap && dialogToolbarBitmap->IsLoaded()) {
        m_toolbar.SetBitmap(*dialogToolbarBitmap);
    }
    return true;
}

void CAddItem::MakeRoomForToolbar() {
    const QRect before = GetClientRect();
    QRect after;
    // The query gives the client area left after the bars without moving anything, and the shift
    // of its top-left corner is the room the toolbar takes. With a toolbar 28 pixels high, before
    // starts at (0,0) and after at (0,28), so every other direct child moves down 28 and the form
    // grows 28 taller.
    RepositionBars(AFX_IDW_TOOLBAR, AFX_IDW_TOOLBAR + 0xFF, 0, reposQuery, &after);
    const QPoint offset = after.topLeft() - before.topLeft();
    QWidget* form = Dialog();
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != m_toolbar.GetWidget()) child->move(child->pos() + offset);
    }
    form->setFixedSize(form->size() + QSize(offset.x(), offset.y()));
    RepositionBars(AFX_IDW_TOOLBAR, AFX_IDW_TOOLBAR + 0xFF, 0);
}

void CAddItem::ShowControlsForMode() {
    // Batch means mode 1 with more than one file: with batchTotal 3, OK for ALL shows, and its zip
    // variant too when zipAllowed is set.
    const int mode = addSession.mode;
    const bool batch = mode == 1 && addSession.batchTotal > 1;
    // The tree and index combo hide only in mode 5 and the type combo only in mode 4; the file
    // name and extension show outside mode 4 but are editable only in mode 2.
    Show(IDC_FORM_TREE, mode != 5);
    Show(IDC_FORM_INDEX_TYPE, mode != 5);
    Show(IDC_FORM_DOCUMENT_TYPE, mode != 4);
    for (UINT id : {IDC_FORM_FILE_NAME, IDC_FORM_FILE_TYPE}) {
        Show(id, mode != 4);
        Enable(id, mode == 2);
    }
    for (UINT id : {IDC_FORM_FILE_SIZE, IDC_FORM_CREATED, IDC_FORM_MODIFIED}) Show(id, mode != 4);
    // ReadForm later writes only shown controls, so this visibility also decides what OK changes
    // in the documents.
    for (UINT id : {IDC_FORM_UNIQUE_ID, IDC_FORM_VERSION}) Show(id, mode >= 0 && mode <= 2);
    Show(IDC_FORM_LINK_FILE, false);
    Show(IDC_FORM_CANCEL, true);
    Show(IDC_FORM_OPEN, mode == 0 || (mode == 1 && addSession.batchTotal != 0));
    Show(IDC_FORM_OK_FOR_ALL, batch);
    Show(IDC_FORM_OK_FOR_ALL_ZIP, batch && zipAllowed);
}

void CAddItem::InitForMode() {
    addSession.provisional = false;
    const int mode = addSession.mode;
    switch (mode) {
    case 0:
        // With no edited document, mode 0 makes a slot with track false, so RemoveTrackedDocuments
        // leaves it in place.
        if (!addSession.editedDocuments.empty()) {
            addSession.currentDocument = addSession.editedDocuments.front();
        } else {
            // A slot of a project without document types would be left out of the store.
            if (!DocumentTypesPresent()) {
                EndDialog(IDCANCEL);
                return;
            }
            addSession.currentDocument = CreateProvisionalDocument("", false, false);
            addSession.provisional = true;
        }
        LoadDocument(addSession.currentDocument);
        ExpandTree();
        break;
    case 1: {
        // The batch position advances even when the file's document cannot be prepared; the form
        // is then already ended as cancelled and nothing more runs.
        const bool prepared = PrepareDocumentForFile();
        ++addSession.batchIndex;
        if (!prepared) return;
        ExpandTree();
        break;
    }
    case 4: {
        // This provisional document is tracked, so it is removed when the form closes; OnOK writes
        // the form's values into each edited document instead.
        addSession.currentDocument = CreateProvisionalDocument(kMultiple, false, true);
        const std::vector<document*>& edited = addSession.editedDocuments;
        document* first = edited.empty() ? nullptr : edited.front();
        // Only when there is a first edited document with a type does the provisional one take
        // that type.
        if (document_type* type = first ? nuvGetDocumentDocumentType(first) : nullptr) {
            nuvUpdateDocumentType(addSession.currentDocument, type);
        }
        LoadDocument(addSession.currentDocument);
        break;
    }
    case 5:
        addSession.currentDocument = CreateProvisionalDocument(kMultiple, false, true);
        LoadDocument(addSession.currentDocument);
        break;
    default:
        break;
    }
    if (mode == 0 || mode == 1 || mode == 4 || mode == 5) RefreshItems();
    // Under OK for ALL the form closes before it is shown; m_closingItself makes OnOK skip writing
    // the untouched controls into the document.
    if (addSession.okForAll) {
        m_closingItself = true;
        OnOK();
    }
}

void CAddItem::LoadDocument(document* doc) {
    // The chosen folders come from doc first, because SelectIndexType builds the tree items with
    // their marks from these sets.
    m_chosenBase = nuvGetDocumentBaseIndex(doc);
    m_chosenSubIndices.clear();
    for (void* folder : FolderHierarchy().SubIndexFolders()) {
        if (nuvCheckDocumentSubIndex(doc, static_cast<sub_index*>(folder))) {
            m_chosenSubIndices.insert(folder);
        }
    }
    SelectIndexType(m_indexCombo.SelectedType());
    SetEditText(IDC_FORM_FILE_NAME, Text(nuvGetDocumentFileName(doc)));
    SetEditText(IDC_FORM_FILE_TYPE, Text(nuvGetDocumentFileExtension(doc)));
    SetEditText(IDC_FORM_CREATED, Text(nuvGetDocumentCreationDate(doc)));
    SetEditText(IDC_FORM_MODIFIED, Text(nuvGetDocumentModifyingDate(doc)));
    SetEditText(IDC_FORM_FILE_SIZE, Text(nuvGetDocumentFileSize(doc)));
    SetEditText(IDC_FORM_UNIQUE_ID, Text(nuvGetDocumentUniqueId(doc)));
    SetEditText(IDC_FORM_VERSION, Text(nuvGetDocumentVersion(doc)));
    document_type* type = nuvGetDocumentDocumentType(doc);
    ShowElementLines(type, doc);
    m_typeCombo.SelectType(type);
    Show(IDC_FORM_LINK_FILE, Text(nuvGetDocumentFileName(doc)).empty());
}

document* CAddItem::CreateProvisionalDocument(const std::string& name, bool useFileFacts,
                                              bool track) {
    // A null result is returned as is and never tracked.
    document* doc = ::CreateProvisionalDocument(name, useFileFacts);
    if (doc && track) m_tracked.push_back(doc);
    return doc;
}

bool CAddItem::PrepareDocumentForFile() {
    Show(IDC_FORM_LINK_FILE, addSession.fileFacts.name.empty());
    if (!ChooseDocumentForFile()) {
        EndDialog(IDCANCEL);
        return false;
    }
    // Under OK for ALL the controls are not loaded, since the form closes without reading them;
    // otherwise the index combo goes back to its first entry, whose folders the tree then shows.
    if (!addSession.okForAll) {
        m_indexCombo.SelectPosition(0);
        LoadDocument(addSession.currentDocument);
    }
    return true;
}

// ---- Writing the form into documents ----

void CAddItem::ApplyFormToDocument(document* doc, bool withFileName) {
    WriteForm(ReadForm(withFileName), doc);
}

CAddItem::FormValues CAddItem::ReadForm(bool withFileName) const {
    FormValues values;
    // A hidden control leaves its field empty, and WriteForm then leaves that part of the document
    // alone. In mode 4, for example, the type combo is hidden, so type stays null and no document
    // changes type.
    if (Shown(IDC_FORM_DOCUMENT_TYPE)) values.type = m_typeCombo.SelectedType();
    for (int i = 0; i < kFormElementLines; ++i) {
        // Header lines have hidden edits and are skipped; where a check box shows, as in mode 5,
        // the value is taken only when ticked.
        if (!Shown(IDC_FORM_LINE_EDITS[i])) continue;
        const UINT check = IDC_FORM_LINE_CHECKS[i];
        if (Shown(check) && IsDlgButtonChecked(check) != BST_CHECKED) continue;
        values.lines.emplace_back(i, LineValue(i));
    }
    if (withFileName) {
        values.fileName = EditText(IDC_FORM_FILE_NAME);
        values.fileExtension = EditText(IDC_FORM_FILE_TYPE);
    }
    if (Shown(IDC_FORM_UNIQUE_ID)) values.uniqueId = EditText(IDC_FORM_UNIQUE_ID);
    if (Shown(IDC_FORM_VERSION)) values.version = EditText(IDC_FORM_VERSION);
    values.folders = Shown(IDC_FORM_TREE);
    return values;
}

void CAddItem::WriteForm(const FormValues& values, document* doc) const {
    if (!doc) return;
    // The type changes first, and only when it differs, since the line numbers in values refer to
    // the lines shown under the selected type.
    if (values.type && values.type != nuvGetDocumentDocumentType(doc)) {
        nuvUpdateDocumentType(doc, values.type);
    }
    for (const auto& [line, value] : values.lines) {
        nuvSetDocumentElementLine(doc, line, value.c_str());
    }
    if (values.fileName) nuvSetDocumentFileName(doc, values.fileName->c_str());
    if (values.fileExtension) nuvSetDocumentFileExtension(doc, values.fileExtension->c_str());
    if (values.uniqueId) nuvSetDocumentUniqueId(doc, values.uniqueId->c_str());
    if (values.version) nuvSetDocumentVersion(doc, values.version->c_str());
    if (!values.folders) return;
    // Sub-indices are cleared even when no base folder is chosen; the document then keeps none and
    // its base index is not set.
    nuvClearDocumentSubIndices(doc);
    if (!m_chosenBase) return;
    nuvSetDocumentBaseIndex(doc, m_chosenBase);
    for (void* folder : m_chosenSubIndices) {
        nuvSetDocumentSubIndex(doc, static_cast<sub_index*>(folder));
    }
}

// The retyped copy is among the tracked documents, so its pointer goes stale here and is cleared.
void CAddItem::RemoveTrackedDocuments() {
    for (document* doc : m_tracked) nuvRemoveDocument(doc);
    m_tracked.clear();
    m_retypedCopy = nullptr;
}

void CAddItem::OnOK() {
    switch (addSession.mode) {
    case 0:
        ApplyFormToDocument(addSession.currentDocument, false);
        break;
    case 1:
        // A form that closes itself under "OK for ALL" holds nothing of the user's: its
        // document took the metadata of the one before. Every form shown is applied.
        if (!m_closingItself) {
            ApplyFormToDocument(addSession.currentDocument, false);
            addSession.formApplied = true;
        }
        // The file goes into the store whenever it has a name, also when the form closed itself.
        if (!addSession.fileFacts.name.empty()) CopyAddedFileIntoStore(addSession.currentDocument);
        break;
    case 2:
        ApplyFormToDocument(addSession.currentDocument, true);
        addSession.mode = 3;
        break;
    case 4:
    case 5: {
        // Read once, the values go into each edited document; the kMultiple document only gathered
        // them and is removed next.
        const FormValues values = ReadForm(false);
        for (document* doc : addSession.editedDocuments) WriteForm(values, doc);
        break;
    }
    default:
        break;
    }
    RemoveTrackedDocuments();
    {
        const FolderAnswers::Scope panes(FolderAnswers::Need::Documents);
        SendToPane(pFolderTree, ID_UPDATE_FOLDERS);
        SendToPane(pDocumentList, ID_REUPDATE_CONTENT);
        SendToPane(pMetadataPanel, ID_MENU_INDICES, 0);
    }
    EndDialog(IDOK);
}

void CAddItem::OnOkForAll() {
    // okForAll stays set in the session, so the forms of later files close themselves in
    // InitForMode; this form is still applied since m_closingItself is false.
    addSession.okForAll = true;
    OnOK();
}

void CAddItem::OnCancel() {
    CurrentProgress().Cancel();
    RemoveTrackedDocuments();
    CancelAddSession();
    EndDialog(IDCANCEL);
}

// ---- The buttons ----

void CAddItem::OpenStoredCopy() {
    document* doc = addSession.currentDocument;
    // A file being added has no stored file yet: its copy comes from the file itself.
    if (addSession.mode == 1) {
        OpenAddedFileCopy(doc, addSession.fileFacts.path);
    } else {
        OpenDocumentCopy(doc);
    }
}

void CAddItem::LinkFile() {
    if (!IsAdministrator() || !RequireProjectReadWhole(kNothingLinked) ||
        !RequireStoredFilesWritable(kNothingLinked)) {
        return;
    }
    fw::FileDialogRequest request;
    request.defaultExtension = "*.*";
    request.owner = this;
    const std::vector<std::string> files = fw::ShowOpenFilesDialog(request);
    document* doc = addSession.currentDocument;
    // Only the first chosen file is linked; an empty choice or failed link leaves the form
    // unchanged, else the document is shown again with its file facts.
    if (files.empty() || !LinkFileToDocument(doc, files.front(), CurrentProgress())) return;
    LoadDocument(doc);
    Show(IDC_FORM_LINK_FILE, false);
}

// ---- Controls ----

bool CAddItem::Shown(UINT id) const {
    CWnd* control = GetDlgItem(id);
    // isVisibleTo asks whether the control would show with the dialog, so it answers even before
    // the form is on screen, as InitForMode and a self-closing OK need.
    return control && control->GetWidget() && control->GetWidget()->isVisibleTo(Dialog());
}

void CAddItem::Show(UINT id, bool show) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CAddItem::Enable(UINT id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

std::string CAddItem::EditText(UINT id) const { return GetDlgItemText(id); }

void CAddItem::SetEditText(UINT id, const std::string& text) { SetDlgItemText(id, text); }

void RunAddItemForm() {
    CAddItem form(pMainFrame);
    form.DoModal();
}
