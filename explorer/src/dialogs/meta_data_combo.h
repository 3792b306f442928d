#pragma once
// The metadata fields in a dialog's combo box: the descriptions of the simple element types
// that the document types use, each with the kernel's description text itself as item data; in
// a sorted box they stand in alphabetical order.
class CComboBox;

class MetaDataCombo {
public:
    // The combo box of the dialog's template that this one fills.
    void Attach(CComboBox* box) { m_box = box; }

    // Fills the list and selects its first entry.
    void Fill();
    // Selects the entry whose description equals description byte for byte; the first entry
    // when none does or description is null.
    void SelectDescription(const char* description);
    // The kernel's description text of the selected entry; null when none is selected.
    const char* SelectedDescription() const;

private:
    CComboBox* m_box = nullptr;
};
