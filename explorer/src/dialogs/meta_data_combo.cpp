/*
 * Fills an attached combo box with the descriptions of the simple elements used in documents. Each
 * entry holds the kernel's description pointer as item data, so the selection hands back the
 * kernel's own text.
 */
#include "dialogs/meta_data_combo.h"

#include <cstring>

#include "framework/combo_box.h"
#include "nuvcore/nuvcore.h"

void MetaDataCombo::Fill() {
    if (!m_box) return;
    m_box->ResetContent();
    const int fields = nuvGetNoSimpleElementsInDocuments();
    for (int i = 0; i < fields; ++i) {
        const char* description = nuvGetSimpleElementDescription(nuvGetSimpleElementInDocuments(i));
        // Elements without a description get no entry, so the list can be shorter than the count.
        if (!description) continue;
        const int at = m_box->AddString(description);
        m_box->SetItemDataPtr(at, const_cast<char*>(description));
    }
    m_box->SetCurSel(0);
}

void MetaDataCombo::SelectDescription(const char* description) {
    if (!m_box) return;
    // A null description skips the loop and selects entry 0.
    for (int i = 0; description && i < m_box->GetCount(); ++i) {
        const auto* entry = static_cast<const char*>(m_box->GetItemDataPtr(i));
        if (entry && std::strcmp(entry, description) == 0) {
            m_box->SetCurSel(i);
            return;
        }
    }
    m_box->SetCurSel(0);
}

const char* MetaDataCombo::SelectedDescription() const {
    if (!m_box) return nullptr;
    const int selected = m_box->GetCurSel();
    return selected == CB_ERR ? nullptr : static_cast<const char*>(m_box->GetItemDataPtr(selected));
}
