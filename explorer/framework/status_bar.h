#pragma once
// A status bar of panes: the first pane (ID_SEPARATOR) holds the idle text and command
// prompts and takes the free width; every further pane is as wide as its string resource.
#include <string>
#include <vector>

#include "framework/window.h"

class QLabel;
class QStatusBar;

class CStatusBar : public CWnd {
public:
    BOOL Create(CWnd* frame, UINT id = AFX_IDW_STATUS_BAR);
    // Panes in order; each pane's initial text is the string with its id (the idle text for
    // ID_SEPARATOR). The lock-key panes show their text only while the key is locked.
    BOOL SetIndicators(const std::vector<UINT>& ids);

    int CommandToIndex(UINT id) const;  // -1 when missing
    UINT GetItemID(int index) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    void SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;

    void ShowPrompt(UINT commandId);  // the part of the command's string before '\n'
    void ShowIdleText();
    // Lock-key panes follow the keyboard's state.
    void UpdateIndicators();

private:
    struct Pane {
        UINT id;
        QLabel* label;
        std::string text;  // the pane's own text; lock panes show it only while locked
    };
    std::vector<Pane> m_panes;
};
