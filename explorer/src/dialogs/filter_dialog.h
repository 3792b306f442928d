#pragma once
// The filter dialog "Filter / Zoeken": folders limited to those holding documents or slots,
// documents limited by file name and by the value of one metadata field, and the green
// colouring of folders with filtered documents. The folder filter and the colouring take
// effect as they are clicked, and Annuleren takes them not back; the file-name and metadata
// filters are set at OK only.
#include "dialogs/meta_data_combo.h"
#include "framework/dialog.h"

// The folder filter the radio buttons chose last: 1 folders with documents or slots, 0
// folders with slots.
extern int treeFilterChoice;
// The choice as at the start of the program.
void ResetFilterDialogState();

class CFilter : public CDialog {
public:
    explicit CFilter(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool IsChecked(UINT id) const;
    void Enable(UINT id, bool enable);
    void OnFolderFilter();
    void OnFolderChoice(int choice);
    void OnFileNameOn();
    void OnMetaDataOn();
    void OnClearAll();

    MetaDataCombo m_fields;
};
