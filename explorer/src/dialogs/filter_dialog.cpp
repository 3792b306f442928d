/*
 * Runs the filter dialog against the kernel's filter state. OnInitDialog reads the folder,
 * file-name and metadata filters and sets the controls from them, and each check-box handler
 * enables the controls that belong to it. OnOK writes the file-name and metadata filters back. The
 * folder filter works differently: OnFolderFilter and OnFolderChoice call nuvSetFilter as they are
 * clicked, so its effect does not wait for OK. The last radio choice is kept in a global, so the
 * next opening of the dialog shows it again.
 */
#include "dialogs/filter_dialog.h"

#include <string>

#include "frame/view_state.h"
#include "framework/combo_box.h"
#include "framework/controls.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "platform/text_encoding.h"
#include "res/resource.h"

// Starts at 1, folders with documents or slots; it outlives the dialog, and ResetFilterDialogState
// restores it.
int treeFilterChoice = 1;

void ResetFilterDialogState() {
    treeFilterChoice = 1;
}

namespace {

// The longest filter text the dialog hands over.
constexpr std::size_t kMaxFilterText = 511;

// The kernel's folder filter mode of a radio-button choice.
int FolderFilterMode(int choice) {
    // Choice 1 gives kernel mode 1 and any other choice, such as 0, gives mode 2; mode 0, set by
    // OnFolderFilter, switches the folder filter off.
    return choice == 1 ? 1 : 2;
}

}  // namespace

CFilter::CFilter(CWnd* parent) : CDialog(IDD_FILTER, parent) {
    MapCommand(IDC_FILTER_FOLDERS, [this] { OnFolderFilter(); });
    MapCommand(IDC_FILTER_DOCUMENT_FOLDERS, [this] { OnFolderChoice(1); });
    MapCommand(IDC_FILTER_SLOT_FOLDERS, [this] { OnFolderChoice(0); });
    MapCommand(IDC_FILTER_FILE_NAME_ON, [this] { OnFileNameOn(); });
    MapCommand(IDC_FILTER_METADATA_ON, [this] { OnMetaDataOn(); });
    MapCommand(IDC_FILTER_GREEN_FOLDERS,
               [this] { greenFolders = IsChecked(IDC_FILTER_GREEN_FOLDERS); });
    MapCommand(IDC_FILTER_CLEAR_ALL, [this] { OnClearAll(); });
}

bool CFilter::IsChecked(UINT id) const {
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void CFilter::Enable(UINT id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

BOOL CFilter::OnInitDialog() {
    CDialog::OnInitDialog();
    m_fields.Attach(fw::BoundControl<CComboBox>(this, IDC_FILTER_METADATA_FIELD));
    CheckRadioButton(IDC_FILTER_DOCUMENT_FOLDERS, IDC_FILTER_SLOT_FOLDERS,
                     treeFilterChoice == 1 ? IDC_FILTER_DOCUMENT_FOLDERS : IDC_FILTER_SLOT_FOLDERS);
    // The check box must be set before OnFolderFilter, which reads it to enable the radio buttons
    // and calls nuvSetFilter with the mode of the stored choice.
    CheckDlgButton(IDC_FILTER_FOLDERS, nuvGetIndexFilter() ? BST_CHECKED : BST_UNCHECKED);
    OnFolderFilter();

    const char* fileName = nuvGetDocumentFileNameFilter();
    // A null filter means off: the box stays unchecked and OnFileNameOn then disables the edit to
    // match.
    CheckDlgButton(IDC_FILTER_FILE_NAME_ON, fileName ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_FILTER_FILE_NAME, Text(fileName));
    OnFileNameOn();

    const char* metaData = nuvGetDocumentMetaDataFilter();
    CheckDlgButton(IDC_FILTER_METADATA_ON, metaData ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_FILTER_METADATA_VALUE, Text(metaData));
    OnMetaDataOn();

    CheckDlgButton(IDC_FILTER_GREEN_FOLDERS, greenFolders ? BST_CHECKED : BST_UNCHECKED);
    m_fields.Fill();
    // The field of the filter in force is shown, so that OK keeps testing that field.
    m_fields.SelectDescription(nuvGetDocumentMetaDataFilterName());
    return TRUE;
}

void CFilter::OnFolderFilter() {
    const bool on = IsChecked(IDC_FILTER_FOLDERS);
    Enable(IDC_FILTER_DOCUMENT_FOLDERS, on);
    Enable(IDC_FILTER_SLOT_FOLDERS, on);
    // Unchecked gives mode 0; checked with treeFilterChoice 0 gives mode 2, and with 1 gives mode
    // 1.
    nuvSetFilter(on ? FolderFilterMode(treeFilterChoice) : 0);
}

void CFilter::OnFolderChoice(int choice) {
    CheckRadioButton(IDC_FILTER_DOCUMENT_FOLDERS, IDC_FILTER_SLOT_FOLDERS,
                     choice == 1 ? IDC_FILTER_DOCUMENT_FOLDERS : IDC_FILTER_SLOT_FOLDERS);
    nuvSetFilter(FolderFilterMode(choice));
    treeFilterChoice = choice;
}

void CFilter::OnFileNameOn() {
    Enable(IDC_FILTER_FILE_NAME, IsChecked(IDC_FILTER_FILE_NAME_ON));
}

void CFilter::OnMetaDataOn() {
    const bool on = IsChecked(IDC_FILTER_METADATA_ON);
    Enable(IDC_FILTER_METADATA_VALUE, on);
    Enable(IDC_FILTER_METADATA_FIELD, on);
}

void CFilter::OnClearAll() {
    // Only the checked filters are cleared, each through its own handler, so their controls are
    // disabled again. The folder filter goes off in the kernel at once; the others take effect
    // only at OK. Refilling the fields puts entry 0 back as the selection.
    if (IsChecked(IDC_FILTER_FOLDERS)) {
        CheckDlgButton(IDC_FILTER_FOLDERS, BST_UNCHECKED);
        OnFolderFilter();
    }
    if (IsChecked(IDC_FILTER_FILE_NAME_ON)) {
        CheckDlgButton(IDC_FILTER_FILE_NAME_ON, BST_UNCHECKED);
        SetDlgItemText(IDC_FILTER_FILE_NAME, "");
        OnFileNameOn();
    }
    if (IsChecked(IDC_FILTER_METADATA_ON)) {
        CheckDlgButton(IDC_FILTER_METADATA_ON, BST_UNCHECKED);
        SetDlgItemText(IDC_FILTER_METADATA_VALUE, "");
        OnMetaDataOn();
    }
    m_fields.Fill();
}

void CFilter::OnOK() {
    // The index filter gets a non-null text when the folder box is checked and null otherwise.
    nuvSetIndexFilter(IsChecked(IDC_FILTER_FOLDERS) ? "" : nullptr);
    if (IsChecked(IDC_FILTER_FILE_NAME_ON)) {
        const std::string text = GetDlgItemText(IDC_FILTER_FILE_NAME);
        // The text is cut to at most kMaxFilterText bytes without splitting a character. The
        // temporary string lives to the end of the call, so the c_str pointer stays valid for it.
        nuvSetDocumentFileNameFilter(
            std::string(platform::CutToWholeCharacters(text, kMaxFilterText)).c_str());
    } else {
        nuvSetDocumentFileNameFilter(nullptr);
    }
    if (IsChecked(IDC_FILTER_METADATA_ON)) {
        const std::string text = GetDlgItemText(IDC_FILTER_METADATA_VALUE);
        nuvSetDocumentMetaDataFilter(
            std::string(platform::CutToWholeCharacters(text, kMaxFilterText)).c_str());
        // The item data of the field entry is the kernel's own description text, so the name is
        // handed back as that pointer; it is null when no entry is selected.
        nuvSetDocumentMetaDataFilterName(m_fields.SelectedDescription());
    } else {
        // Turning the metadata filter off leaves its field name as it was.
        nuvSetDocumentMetaDataFilter(nullptr);
    }
    CDialog::OnOK();
}
