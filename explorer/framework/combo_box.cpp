/*
 * Builds a QComboBox on the parent's client widget and keeps Windows combo box behaviour on top of
 * it. Entries live in m_items. Insertions and deletions keep an earlier empty selection empty.
 * Every change the program makes runs through Quietly, so currentIndexChanged becomes
 * CBN_SELCHANGE only for the user's choices. m_editText holds the last bytes given to the edit and
 * is handed to fw::ToAnsi with the shown text.
 */
#include "framework/combo_box.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>

#include "framework/control_support.h"
#include "framework/text_codec.h"

template <typename Change>
auto CComboBox::Quietly(Change change) {
    // Sets m_quiet for the duration of change and restores the previous value afterwards, also
    // when calls nest.
    QScopedValueRollback<bool> quiet(m_quiet, true);
    return change();
}

QComboBox* CComboBox::ComboBox() const {
    return static_cast<QComboBox*>(GetWidget());
}

bool CComboBox::IsEditable() const {
    return ComboBox() && ComboBox()->isEditable();
}

BOOL CComboBox::Create(UINT style, const QRect& rect, CWnd* parent, UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    auto* combo = new QComboBox(parent->ClientWidget());
    combo->setFont(QApplication::font());
    // Any type but CBS_DROPDOWNLIST gets an edit; a limit of 0 leaves typed text unlimited.
    if ((style & CBS_TYPEMASK) != CBS_DROPDOWNLIST) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);  // the Windows edit completes nothing
        fw::LimitTextLength(combo->lineEdit(), 0);
    }
    m_items.Attach(combo->model(), (style & CBS_SORT) != 0);
    // The rect's height is kept as the dropped-list height, while FitToFont shrinks the widget
    // itself to the font's height.
    m_droppedHeight = rect.height();
    fw::PlaceControl(combo, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(combo);
    FitToFont();
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [this](int index) { OnSelectionChanged(index); });
    return TRUE;
}

void CComboBox::FitToFont() {
    QComboBox* combo = ComboBox();
    if (!combo) return;
    const int closed = combo->sizeHint().height();
    combo->resize(combo->width(), closed);
    const int row = std::max(1, combo->fontMetrics().height() + 2);
    // Counts the rows that fit in the rest of the dropped height, at least one. Example: dropped
    // 120, closed 24, row 16 gives (120-24)/16 = 6 visible items.
    combo->setMaxVisibleItems(std::max(1, (m_droppedHeight - closed) / row));
}

void CComboBox::OnSelectionChanged(int index) {
    if (m_quiet) return;
    m_editText = m_items.Text(index);
    fw::NotifyParent(this, CBN_SELCHANGE);
}

// Qt selects the first entry put into an empty box; the Windows box selects nothing.
template <typename Insert>
int CComboBox::Inserting(Insert insert) {
    QComboBox* combo = ComboBox();
    if (!combo) return CB_ERR;
    return Quietly([&] {
        const int selected = combo->currentIndex();
        const QString edit = combo->currentText();
        const int at = insert();
        // Only when the box had no selection and the insert gave it one is it cleared again; the
        // edit's text is put back because changing the index can change it.
        if (selected == -1 && combo->currentIndex() != -1) {
            combo->setCurrentIndex(-1);
            if (IsEditable()) combo->setEditText(edit);
        }
        return at;
    });
}

int CComboBox::AddString(const std::string& text) {
    return Inserting([&] { return m_items.Add(text); });
}

int CComboBox::InsertString(int index, const std::string& text) {
    return Inserting([&] { return m_items.Insert(index, text); });
}

int CComboBox::DeleteString(int index) {
    QComboBox* combo = ComboBox();
    if (!combo || !m_items.IsValid(index)) return CB_ERR;
    return Quietly([&] {
        // Removing the selected entry leaves nothing selected, and the text typed into a drop-down
        // stays.
        const bool wasSelected = combo->currentIndex() == index;
        const QString edit = combo->currentText();
        const int left = m_items.Remove(index);
        if (wasSelected) {
            combo->setCurrentIndex(-1);
            if (IsEditable()) combo->setEditText(edit);
        }
        return left;
    });
}

void CComboBox::ResetContent() {
    Quietly([&] {
        m_items.Clear();
        if (IsEditable()) ComboBox()->setEditText(QString());
        m_editText.clear();
    });
}

int CComboBox::GetCurSel() const {
    return ComboBox() ? ComboBox()->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    QComboBox* combo = ComboBox();
    if (!combo) return CB_ERR;
    const bool valid = m_items.IsValid(index);
    // Applied quietly, so no CBN_SELCHANGE is sent; an invalid index clears the selection.
    Quietly([&] { combo->setCurrentIndex(valid ? index : -1); });
    m_editText = m_items.Text(index);
    return valid ? index : CB_ERR;
}

int CComboBox::SelectString(int start, const std::string& text) {
    const int found = FindString(start, text);
    return found == CB_ERR ? CB_ERR : SetCurSel(found);
}

std::string CComboBox::GetWindowText() const {
    QComboBox* combo = ComboBox();
    if (!combo) return std::string();
    // A drop-down list has no edit, so its text is that of the selected entry.
    if (!IsEditable()) return m_items.Text(combo->currentIndex());
    return fw::ToAnsi(combo->currentText(), m_editText);
}

void CComboBox::SetWindowText(const std::string& text) {
    // Ignored for a drop-down list, which has no edit to hold the text.
    if (!IsEditable()) return;
    m_editText = text;
    Quietly([&] { fw::SetLineText(ComboBox()->lineEdit(), fw::FromAnsi(text)); });
}
