/*
 * Fills an attached combo box with the kernel's document types, each entry carrying its
 * document_type pointer as item data. Selecting and reading back go by that pointer, not by the
 * text. Without an attached box every method does nothing or returns null.
 */
#include "dialogs/document_type_combo.h"

#include "framework/combo_box.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"

void DocumentTypeCombo::Fill() {
    if (!m_box) return;
    m_box->ResetContent();
    const int types = nuvGetNoDocumentTypes();
    for (int i = 0; i < types; ++i) {
        document_type* type = nuvGetDocumentType(i);
        const int at = m_box->AddString(Text(nuvGetDocumentTypeDescription(type)));
        m_box->SetItemDataPtr(at, type);
    }
    m_box->SetCurSel(0);
}

void DocumentTypeCombo::SelectType(document_type* type) {
    if (!m_box) return;
    for (int i = 0; i < m_box->GetCount(); ++i) {
        // The match is by pointer identity, so a type not in the list falls through to entry 0.
        if (m_box->GetItemDataPtr(i) == type) {
            m_box->SetCurSel(i);
            return;
        }
    }
    m_box->SetCurSel(0);
}

document_type* DocumentTypeCombo::SelectedType() const {
    if (!m_box) return nullptr;
    const int selected = m_box->GetCurSel();
    if (selected == CB_ERR) return nullptr;
    return static_cast<document_type*>(m_box->GetItemDataPtr(selected));
}
