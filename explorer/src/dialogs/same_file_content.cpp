#include "dialogs/same_file_content.h"

#include "framework/controls.h"
#include "framework/list_box.h"
#include "nuvcore/nuvcore.h"
#include "operations/add_file_steps.h"
#include "operations/kernel_text.h"
#include "operations/same_file_flags.h"
#include "res/resource.h"

CSameFileContent::CSameFileContent(document* found, int outcome, CWnd* parent)
    : CSameFileBase(IDD_SAME_FILE, parent), m_found(found), m_outcome(outcome) {
    MapCommand(IDC_SAME_FILE_IGNORE, [this] { Answer(sameFileIgnore); });
    MapCommand(IDC_SAME_FILE_IGNORE_ALL, [this] { Answer(sameFileIgnoreAll); });
    MapCommand(IDC_SAME_FILE_NEW_VERSION, [this] { Answer(sameFileNewVersion); });
    MapCommand(IDC_SAME_FILE_NEW_FILE, [this] { Answer(sameFileNewFile); });
}

BOOL CSameFileContent::OnInitDialog() {
    CSameFileBase::OnInitDialog();
    ResetSameFileChoice();
    const bool equal = m_outcome == 0;
    if (CWnd* text = GetDlgItem(IDC_SAME_FILE_EQUAL)) text->ShowWindow(equal ? SW_SHOW : SW_HIDE);
    if (CWnd* text = GetDlgItem(IDC_SAME_FILE_DIFFERENT))
        text->ShowWindow(equal ? SW_HIDE : SW_SHOW);
    if (CEdit* name = fw::BoundControl<CEdit>(this, IDC_SAME_FILE_NAME)) {
        name->SetWindowText(Text(nuvGetDocumentFileName(m_found)) + "." +
                            Text(nuvGetDocumentFileExtension(m_found)));
    }
    int widest = 0;
    AddLocations(m_found, widest);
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
