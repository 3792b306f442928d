// The metadata form's element lines: for each line of the shown document a label, and for a
// value line an edit with the value and, when changing the type of several documents, a check
// box that marks the value to be applied.
#include <algorithm>

#include "dialogs/add_item.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_session.h"
#include "operations/adding/provisional_document.h"
#include "operations/kernel_text.h"
#include "operations/texts/element_line.h"
#include "platform/text_encoding.h"

namespace {

// The most bytes of an edited value that the form takes.
constexpr std::size_t kLongestEditedValue = 255;

}  // namespace

void CAddItem::ShowElementLines(document_type* type, document* doc) {
    document* shown = DocumentShownAs(type, doc);
    SetDlgItemText(IDC_FORM_TYPE_DESCRIPTION,
                   type ? Text(nuvGetDocumentTypeDescription(type)) : std::string());
    const int lines =
        addSession.mode == 4 ? 0 : std::min(nuvGetDocumentNoElementLines(shown), kFormElementLines);
    for (int i = 0; i < lines; ++i) ShowLine(i, shown, i);
    for (int i = lines; i < kFormElementLines; ++i) HideLine(i);
}

document* CAddItem::DocumentShownAs(document_type* type, document* doc) {
    if (m_retypedCopy) {
        nuvRemoveDocument(m_retypedCopy);
        m_tracked.erase(std::remove(m_tracked.begin(), m_tracked.end(), m_retypedCopy),
                        m_tracked.end());
        m_retypedCopy = nullptr;
    }
    if (!doc || !type || type == nuvGetDocumentDocumentType(doc)) return doc;
    m_retypedCopy = RetypedCopy(doc, type);
    if (m_retypedCopy) m_tracked.push_back(m_retypedCopy);
    return m_retypedCopy ? m_retypedCopy : doc;
}

void CAddItem::ShowLine(int line, document* doc, int n) {
    const ElementLine shown = GetElementLine(doc, n);
    Show(IDC_FORM_LINE_LABELS[line], true);
    Show(IDC_FORM_LINE_EDITS[line], shown.isValue);
    Show(IDC_FORM_LINE_CHECKS[line], shown.isValue && addSession.mode == 5);
    m_shownValues[line] = shown.isValue ? Text(shown.value) : std::string();
    // A header line names its group; a value line its field, indented.
    const std::string label = Text(shown.text);
    SetDlgItemText(IDC_FORM_LINE_LABELS[line], shown.isValue ? "   " + label : label);
    if (shown.isValue) SetEditText(IDC_FORM_LINE_EDITS[line], m_shownValues[line]);
}

void CAddItem::HideLine(int line) {
    Show(IDC_FORM_LINE_LABELS[line], false);
    Show(IDC_FORM_LINE_EDITS[line], false);
    Show(IDC_FORM_LINE_CHECKS[line], false);
    m_shownValues[line].clear();
}

std::string CAddItem::LineValue(int line) const {
    const std::string text = EditText(IDC_FORM_LINE_EDITS[line]);
    if (text == m_shownValues[line]) return text;
    return std::string(platform::CutToWholeCharacters(text, kLongestEditedValue));
}

void CAddItem::OnDocumentTypeChanged() {
    ShowElementLines(m_typeCombo.SelectedType(), addSession.currentDocument);
}
