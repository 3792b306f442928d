#pragma once
// Command routing: a command target keeps a table of command handlers and of state handlers
// (enabled, checked) by command id, as a message map does.
#include <functional>
#include <map>

#include "framework/win_types.h"

class CCmdTarget;

// The state of one command, asked before a menu opens, while the toolbar idles and before a
// command runs. Each user interface element implements the two setters.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = BST_CHECKED);

    // Asks target for the state: its state handler, else enabled when it has a command
    // handler, else disabled when disableIfNoHandler.
    void DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    UINT m_nID = 0;
    bool m_enabled = true;        // the last value given to Enable
    bool m_enableChanged = false;
};

class CCmdTarget {
public:
    enum class CmdKind {
        Run,      // run the command
        Update,   // ask its state through ui
        Probe,    // only tell whether a command handler exists
    };

    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // True when this target (or one it routes to) has a handler of the kind asked.
    virtual bool OnCmdMsg(UINT id, CmdKind kind, CCmdUI* ui);

protected:
    void MapCommand(UINT id, std::function<void()> handler);
    void MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    void MapUpdate(UINT id, std::function<void(CCmdUI*)> handler);

private:
    struct Range {
        UINT last;
        std::function<void(UINT)> handler;
    };
    std::map<UINT, std::function<void()>> m_commands;
    std::map<UINT, Range> m_ranges;  // keyed by first id
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
};
