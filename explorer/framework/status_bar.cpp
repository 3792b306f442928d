/*
 * Builds a Qt status bar for a main window and keeps one label per indicator id in m_panes, in the
 * order SetIndicators received them. Index lookups, pane texts, prompts and the idle text all go
 * through that vector. SetIndicators needs the widget that Create attaches. Texts pass through the
 * text codec in both directions, and UpdateIndicators blanks or restores the lock-key panes from
 * the keyboard state.
 */
#include "framework/status_bar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "framework/lock_keys.h"
#include "framework/resources.h"
#include "framework/text_codec.h"

BOOL CStatusBar::Create(CWnd* frame, UINT id) {
    // Only a QMainWindow frame can hold the bar. A null frame, or any other kind of widget,
    // answers FALSE before anything is created.
    auto* window = frame ? qobject_cast<QMainWindow*>(frame->GetWidget()) : nullptr;
    if (!window) return FALSE;
    auto* bar = new QStatusBar(window);
    bar->setSizeGripEnabled(true);
    window->setStatusBar(bar);
    SetDlgCtrlID(id);
    AttachWidget(bar);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const std::vector<UINT>& ids) {
    auto* bar = static_cast<QStatusBar*>(GetWidget());
    if (!bar) return FALSE;
    for (UINT id : ids) {
        auto* label = new QLabel(bar);
        // The separator pane starts with the idle message. Every other pane starts with the string
        // of its own id, and that string also sets its width below.
        std::string text = fw::LoadString(id == ID_SEPARATOR ? AFX_IDS_IDLEMESSAGE : id);
        if (id == ID_SEPARATOR) {
            // Stretch 1 makes the separator pane take whatever width the permanent panes leave.
            bar->addWidget(label, 1);
        } else {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignCenter);
            QFontMetrics metrics(label->font());
            // The minimum width is the text's advance plus 12 pixels; for example, a text 30
            // pixels wide gives 42.
            label->setMinimumWidth(metrics.horizontalAdvance(fw::FromAnsi(text)) + 12);
            bar->addPermanentWidget(label);
        }
        // The resource text is stored, not the label's, so a lock pane can blank its label and
        // later show this text again.
        m_panes.push_back({id, label, text});
        label->setText(fw::FromAnsi(text));
    }
    // This runs once at the start, so a lock pane whose key is not locked begins blank instead of
    // showing its text.
    UpdateIndicators();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

UINT CStatusBar::GetItemID(int index) const {
    // An index out of range answers 0.
    if (index < 0 || index >= GetCount()) return 0;
    return m_panes[static_cast<std::size_t>(index)].id;
}

void CStatusBar::SetPaneText(int index, const std::string& text) {
    if (index < 0 || index >= GetCount()) return;
    Pane& pane = m_panes[static_cast<std::size_t>(index)];
    pane.text = text;
    pane.label->setText(fw::FromAnsi(text));
}

std::string CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetCount()) return std::string();
    // The text is read back from the label. For the first pane this is whatever prompt or idle
    // text it shows at the moment, not the stored pane.text.
    return fw::ToAnsi(m_panes[static_cast<std::size_t>(index)].label->text());
}

void CStatusBar::ShowPrompt(UINT commandId) {
    if (m_panes.empty()) return;
    // Only the first pane gets the prompt, which is part 0 of the command's string. pane.text is
    // left unchanged, so GetPaneText and SetPaneText can differ until the next change.
    m_panes.front().label->setText(fw::FromAnsi(fw::SubString(fw::LoadString(commandId), 0)));
}

void CStatusBar::ShowIdleText() {
    if (m_panes.empty()) return;
    m_panes.front().label->setText(fw::FromAnsi(fw::LoadString(AFX_IDS_IDLEMESSAGE)));
}

void CStatusBar::UpdateIndicators() {
    fw::LockKeys locks = fw::CurrentLockKeys();
    for (Pane& pane : m_panes) {
        // The flag starts true, but any pane that is not a lock pane reaches continue and is left
        // untouched.
        bool locked = true;
        if (pane.id == ID_INDICATOR_CAPS) locked = locks.caps;
        else if (pane.id == ID_INDICATOR_NUM) locked = locks.num;
        else if (pane.id == ID_INDICATOR_SCRL) locked = locks.scroll;
        else continue;
        pane.label->setText(locked ? fw::FromAnsi(pane.text) : QString());
    }
}
