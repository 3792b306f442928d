/*
 * Keeps handlers in three maps (exact command ids, id ranges and state handlers) and answers
 * whether one exists; a handler runs only for Run or Update.
 */
#include "framework/cmd_target.h"

void CCmdUI::Enable(bool on) {
    m_enabled = on;
    m_enableChanged = true;
}

void CCmdUI::SetCheck(int) {}

void CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
    m_enableChanged = false;
    // A state handler decides alone; otherwise the mere presence of a command handler enables the
    // element.
    if (target->OnCmdMsg(m_nID, CCmdTarget::CmdKind::Update, this)) return;
    if (target->OnCmdMsg(m_nID, CCmdTarget::CmdKind::Probe, nullptr)) {
        Enable(true);
    } else if (disableIfNoHandler) {
        Enable(false);
    }
}

bool CCmdTarget::OnCmdMsg(UINT id, CmdKind kind, CCmdUI* ui) {
    if (kind == CmdKind::Update) {
        auto it = m_updates.find(id);
        if (it == m_updates.end()) return false;
        it->second(ui);
        return true;
    }
    auto command = m_commands.find(id);
    if (command != m_commands.end()) {
        // An exact id beats any range; for Probe the handler is found but not run.
        if (kind == CmdKind::Run) command->second();
        return true;
    }
    // Picks the range with the largest first id not above id. Example: ranges 100..110 and
    // 200..210: id 105 picks 100 and is inside, while id 150 picks 100, exceeds 110 and fails.
    auto range = m_ranges.upper_bound(id);
    if (range == m_ranges.begin()) return false;
    --range;
    if (id > range->second.last) return false;
    if (kind == CmdKind::Run) range->second.handler(id);
    return true;
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> handler) {
    m_commands[id] = std::move(handler);
}

void CCmdTarget::MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler) {
    m_ranges[first] = Range{last, std::move(handler)};
}

void CCmdTarget::MapUpdate(UINT id, std::function<void(CCmdUI*)> handler) {
    m_updates[id] = std::move(handler);
}
