/*
 * Wraps an edit control as a QLineEdit, or as a QPlainTextEdit with ES_MULTILINE, chosen at Create
 * from the style. User changes reach OnUserChange, which enforces the length limit for multi-line
 * text and sends EN_CHANGE to the parent. SetWindowText sets m_quiet so that its own changes send
 * no notification. m_text keeps the bytes last set, so GetWindowText hands them back unchanged
 * while the shown text still matches them. Selections are character positions in the shown text.
 */
#include "framework/edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "framework/control_support.h"
#include "framework/text_codec.h"

namespace {

Qt::Alignment EditAlignment(UINT style) {
    // ES_CENTER is tested first, so a style with both ES_CENTER and ES_RIGHT is centred.
    if (style & ES_CENTER) return Qt::AlignHCenter;
    if (style & ES_RIGHT) return Qt::AlignRight;
    return Qt::AlignLeft;
}

// Without ES_WANTRETURN the Enter key of a multi-line edit belongs to the dialog's default
// button, as in a one-line edit.
class ReturnToDialog : public QObject {
public:
    using QObject::QObject;
    // Only Return and Enter presses are taken. A copy of the event goes to the control's top-level
    // window, and returning true keeps the edit from inserting a line.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(window, &copy);
        return true;
    }
};

}  // namespace

QLineEdit* CEdit::LineEdit() const {
    return qobject_cast<QLineEdit*>(GetWidget());
}

QPlainTextEdit* CEdit::TextEdit() const {
    return qobject_cast<QPlainTextEdit*>(GetWidget());
}

BOOL CEdit::Create(UINT style, const QRect& rect, CWnd* parent, UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    QWidget* holder = parent->ClientWidget();
    QWidget* widget = nullptr;
    if (style & ES_MULTILINE) {
        auto* text = new QPlainTextEdit(holder);
        // With WS_HSCROLL or ES_AUTOHSCROLL lines do not wrap; otherwise they wrap at the widget's
        // width.
        text->setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                      : QPlainTextEdit::WidgetWidth);
        text->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        text->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        text->setReadOnly((style & ES_READONLY) != 0);
        // Tab moves the focus instead of inserting a tab character.
        text->setTabChangesFocus(true);
        if (!(style & ES_WANTRETURN)) text->installEventFilter(new ReturnToDialog(text));
        // textChanged also fires for changes made by code; m_quiet filters those out in
        // OnUserChange.
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [this] { OnUserChange(); });
        widget = text;
    } else {
        auto* line = new QLineEdit(holder);
        line->setAlignment(EditAlignment(style) | Qt::AlignVCenter);
        line->setReadOnly((style & ES_READONLY) != 0);
        // The one-line widget enforces the limit itself; multi-line text is checked in
        // OnUserChange.
        fw::LimitTextLength(line, m_limit);
        // textEdited fires only for user edits, so setting the text from code sends no EN_CHANGE.
        QObject::connect(line, &QLineEdit::textEdited, line, [this] { OnUserChange(); });
        widget = line;
    }
    widget->setFont(QApplication::font());
    fw::PlaceControl(widget, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(widget);
    return TRUE;
}

void CEdit::OnUserChange() {
    // m_quiet also covers the restoring setPlainText below, so the change it causes does not come
    // back here.
    if (m_quiet) return;
    if (QPlainTextEdit* text = TextEdit()) {
        const QString now = text->toPlainText();
        // Only growth past the limit is rejected. With a limit of 10 and 10 characters, a
        // 3-character paste leaving the caret at 11 gives 13 characters, so the old text returns
        // and the caret goes to 11 - 3 = 8, clamped to 0..10.
        if (now.size() > m_limit && now.size() > m_before.size()) {
            QScopedValueRollback<bool> quiet(m_quiet, true);
            const int cursor = text->textCursor().position();
            text->setPlainText(m_before);
            QTextCursor back = text->textCursor();
            back.setPosition(std::clamp(cursor - static_cast<int>(now.size() - m_before.size()), 0,
                                        static_cast<int>(m_before.size())));
            text->setTextCursor(back);
            return;
        }
        // m_before holds the last accepted text, which a rejected change is measured against.
        m_before = now;
    }
    // A rejected change returned above, so only accepted changes send EN_CHANGE.
    fw::NotifyParent(this, EN_CHANGE);
}

QString CEdit::ShownText() const {
    if (QLineEdit* line = LineEdit()) return line->text();
    if (QPlainTextEdit* text = TextEdit()) return text->toPlainText();
    return QString();
}

std::string CEdit::GetWindowText() const {
    QString shown = ShownText();
    if (TextEdit()) {
        // The widget shows line ends as LF; the text of a Windows edit has CR LF.
        QString given = fw::FromAnsi(m_text);
        given.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (shown == given) return m_text;
        shown.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return fw::ToAnsi(shown);
    }
    return fw::ToAnsi(shown, m_text);
}

void CEdit::SetWindowText(const std::string& text) {
    // The bytes are kept so GetWindowText can hand them back while the user has not changed the
    // text.
    m_text = text;
    QScopedValueRollback<bool> quiet(m_quiet, true);
    QString shown = fw::FromAnsi(text);
    if (QLineEdit* line = LineEdit()) {
        fw::SetLineText(line, shown);
        // The caret goes to the start of the new text.
        line->setCursorPosition(0);
    } else if (QPlainTextEdit* edit = TextEdit()) {
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        edit->setPlainText(shown);
        // m_before follows the new text, so the limit check measures against it.
        m_before = shown;
    }
}

void CEdit::LimitText(int maxChars) {
    // A limit of zero or less becomes fw::kMaxTextLength.
    m_limit = maxChars <= 0 ? fw::kMaxTextLength : maxChars;
    fw::LimitTextLength(LineEdit(), m_limit);
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    if (QLineEdit* line = LineEdit()) {
        line->setReadOnly(readOnly != FALSE);
    } else if (QPlainTextEdit* text = TextEdit()) {
        text->setReadOnly(readOnly != FALSE);
    } else {
        return FALSE;
    }
    return TRUE;
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (QLineEdit* line = LineEdit()) {
        // With no selection, start and end are both the caret position.
        start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        end = line->hasSelectedText() ? line->selectionEnd() : start;
    } else if (QPlainTextEdit* text = TextEdit()) {
        QTextCursor cursor = text->textCursor();
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
    }
}

void CEdit::SetSel(int start, int end) {
    const int length = static_cast<int>(ShownText().size());
    // Start -1 collapses the selection to its end: with 2..5 selected, both become 5.
    if (start == -1) {
        int keep = 0, ignored = 0;
        GetSel(ignored, keep);
        start = end = keep;  // only the selection goes; the caret stays
    }
    // An end below zero or past the text selects to the end: with 7 characters, SetSel(0, -1)
    // selects 0..7.
    if (end < 0 || end > length) end = length;
    start = std::clamp(start, 0, length);
    if (QLineEdit* line = LineEdit()) {
        line->setSelection(start, end - start);
    } else if (QPlainTextEdit* text = TextEdit()) {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(start);
        // The anchor stays at start and the cursor moves to end, so the text between them is
        // selected.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
}
