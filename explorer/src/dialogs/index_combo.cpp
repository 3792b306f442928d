/*
 * Fills an attached combo box with the base-index type followed by each sub-index type, with the
 * type pointer as item data. SelectPosition works by list position and SelectedType by that
 * pointer.
 */
#include "dialogs/index_combo.h"

#include "framework/combo_box.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"

namespace {

void AddType(CComboBox& box, void* type) {
    const int at = box.AddString(Text(nuvGetIndexTypeDescription(type)));
    box.SetItemDataPtr(at, type);
}

}  // namespace

void IndexCombo::Fill() {
    if (!m_box) return;
    m_box->ResetContent();
    AddType(*m_box, nuvGetBaseIndexType());
    const int types = nuvGetSubIndexTypeCount();
    for (int i = 0; i < types; ++i) AddType(*m_box, nuvGetSubIndexType(i));
    m_box->SetCurSel(0);
}

void IndexCombo::SelectPosition(int n) {
    // An n of -1, or of GetCount() or more, changes nothing.
    if (m_box && n >= 0 && n < m_box->GetCount()) m_box->SetCurSel(n);
}

void* IndexCombo::SelectedType() const {
    if (!m_box) return nullptr;
    const int selected = m_box->GetCurSel();
    return selected == CB_ERR ? nullptr : m_box->GetItemDataPtr(selected);
}
