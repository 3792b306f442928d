#pragma once
// The document types in a dialog's combo box, each under its description with the type as item
// data; in a sorted box they stand in alphabetical order.
class CComboBox;
struct document_type;

class DocumentTypeCombo {
public:
    // The combo box of the dialog's template that this one fills.
    void Attach(CComboBox* box) { m_box = box; }
    CComboBox* Box() const { return m_box; }

    // Fills the list and selects its first entry.
    void Fill();
    // Selects the entry of the type; the first entry when none has it.
    void SelectType(document_type* type);
    // The selected document type; null when none is.
    document_type* SelectedType() const;

private:
    CComboBox* m_box = nullptr;
};
