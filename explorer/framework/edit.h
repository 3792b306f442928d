#pragma once
// An edit: one line, or several with ES_MULTILINE (lines end in CR LF in its text, as in the
// Windows edit); ES_LEFT, ES_CENTER or ES_RIGHT; ES_READONLY. EN_CHANGE reports a change the
// user makes; the program's own texts are not reported.
#include <QRect>
#include <string>

#include "framework/window.h"

class QLineEdit;
class QPlainTextEdit;

class CEdit : public CWnd {
public:
    BOOL Create(UINT style, const QRect& rect, CWnd* parent, UINT id);

    std::string GetWindowText() const override;
    void SetWindowText(const std::string& text) override;
    // The most characters the user may type (0: as many as the edit takes). Texts the program
    // sets are kept whole.
    void LimitText(int maxChars = 0);
    int GetLimitText() const { return m_limit; }
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    // The selection from start up to end; SetSel(0, -1) selects everything, a start of -1
    // removes the selection.
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);

    QLineEdit* LineEdit() const;         // null in a multi-line edit
    QPlainTextEdit* TextEdit() const;    // null in a one-line edit

private:
    QString ShownText() const;
    void OnUserChange();

    std::string m_text;  // the bytes the program gave last
    int m_limit = 30000;
    bool m_quiet = false;
    QString m_before;    // a multi-line edit's text before the user's change
};
