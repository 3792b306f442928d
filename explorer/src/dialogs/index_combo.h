#pragma once
// The index types in a dialog's combo box: the base-index type first, then each sub-index
// type, under its description with the type as item data.
class CComboBox;

class IndexCombo {
public:
    // The combo box of the dialog's template that this one fills.
    void Attach(CComboBox* box) { m_box = box; }
    CComboBox* Box() const { return m_box; }

    // Fills the list and selects the base-index type.
    void Fill();
    // Selects entry n; nothing for an n out of range.
    void SelectPosition(int n);
    // The selected index type (a base_index_type* or a sub_index_type*); null when none is.
    void* SelectedType() const;

private:
    CComboBox* m_box = nullptr;
};
