/*
 * Dispatch looks only in this target's own maps, keyed by command number. The virtual entry points
 * forward to those maps, so a derived target can override them to route further.
 */
#include "platform/CmdTarget.h"

CCmdTarget::~CCmdTarget() = default;

bool CCmdTarget::OnCmdMsg(UINT id) {
    return DispatchOwnCommand(id);
}

bool CCmdTarget::OnUpdateCmdMsg(CCmdUI* pCmdUI) {
    return DispatchOwnUpdate(pCmdUI);
}

bool CCmdTarget::HasCommandHandler(UINT id) const {
    return HasOwnHandler(id);
}

bool CCmdTarget::DispatchOwnCommand(UINT id) {
    auto it = m_commands.find(id);
    if (it == m_commands.end())
        return false;
    // The handler may replace map entries; run a copy.
    const std::function<void(UINT)> handler = it->second;
    handler(id);
    return true;
}

bool CCmdTarget::DispatchOwnUpdate(CCmdUI* pCmdUI) {
    auto it = m_updates.find(pCmdUI->m_nID);
    if (it == m_updates.end())
        return false;
    // Unlike a command handler, the update handler is called in place, so it must not change the
    // update map while it runs.
    it->second(pCmdUI);
    return true;
}
