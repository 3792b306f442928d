/*
 * Shows the modal same-file question. OnInitDialog fills in the file name, the equal or different
 * notice, and, through AddLocations, every place the found document is filed in the base index and
 * in each sub-index. Each of the four buttons sets its own same-file flag and ends the dialog as
 * OK.
 */
#include "dialogs/same_file_content.h"

#include "framework/controls.h"
#include "framework/list_box.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/same_file_flags.h"
#include "operations/kernel_text.h"
#include "res/resource.h"

namespace {

std::string IndexText(void* indexType) {
    return "Index: " + Text(indexType ? nuvGetIndexTypeDescription(indexType) : nullptr);
}

}  // namespace

CSameFileContent::CSameFileContent(document* found, int outcome, CWnd* parent)
    : CSameFileBase(IDD_SAME_FILE, parent), m_found(found), m_outcome(outcome) {
    MapCommand(IDC_SAME_FILE_IGNORE, [this] { Answer(sameFileIgnore); });
    MapCommand(IDC_SAME_FILE_IGNORE_ALL, [this] { Answer(sameFileIgnoreAll); });
    MapCommand(IDC_SAME_FILE_NEW_VERSION, [this] { Answer(sameFileNewVersion); });
    MapCommand(IDC_SAME_FILE_NEW_FILE, [this] { Answer(sameFileNewFile); });
}

BOOL CSameFileContent::OnInitDialog() {
    CSameFileBase::OnInitDialog();
    // The flags are cleared before the dialog shows, so closing it without a button leaves none
    // set.
    ResetSameFileChoice();
    // Outcome 0 shows the equal notice; any other value shows the different one.
    const bool equal = m_outcome == 0;
    if (CWnd* text = GetDlgItem(IDC_SAME_FILE_EQUAL)) text->ShowWindow(equal ? SW_SHOW : SW_HIDE);
    if (CWnd* text = GetDlgItem(IDC_SAME_FILE_DIFFERENT))
        text->ShowWindow(equal ? SW_HIDE : SW_SHOW);
    if (CEdit* name = fw::BoundControl<CEdit>(this, IDC_SAME_FILE_NAME)) {
        name->SetWindowText(Text(nuvGetDocumentFileName(m_found)) + "." +
                            Text(nuvGetDocumentFileExtension(m_found)));
    }
    int widest = 0;
    std::string map = "Map: ";
    // Every root walk starts writing folder names at position 5, just after "Map: ", in the one
    // shared string.
    const std::size_t path = map.size();
    const std::string base = IndexText(nuvGetBaseIndexType());
    for (int i = 0; i < nuvGetBaseIndexListNoRootElements(); ++i) {
        AddLocations(nuvGetBaseIndexListRootElement(i), m_found, base, map, path, widest);
    }
    for (int t = 0; t < nuvGetSubIndexTypeCount(); ++t) {
        sub_index_type* type = nuvGetSubIndexType(t);
        const std::string index = IndexText(type);
        for (int i = 0; i < nuvGetSubIndexListNoRootElements(type); ++i) {
            AddLocations(nuvGetSubIndexListRootElement(type, i), m_found, index, map, path, widest);
        }
    }
    // The horizontal extent is set to the widest line, so the list scrolls far enough to show it.
    if (m_list) m_list->SetHorizontalExtent(widest);
    return TRUE;
}

void CSameFileContent::Answer(bool& flag) {
    flag = true;
    OnOK();
}

void AskSameFile(document* found, int outcome) {
    CSameFileContent dialog(found, outcome);
    dialog.DoModal();
}
