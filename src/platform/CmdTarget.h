// Commands: numeric identifiers handled by command targets through per-class command maps,
// and the enabling/check object handed to update handlers.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <map>

// What an update handler decides for one command: enabled or not, check mark or not.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(BOOL on = TRUE) {
        m_bEnabled = on != FALSE;
        m_bEnableChanged = true;
    }
    // 0 unchecked, 1 checked.
    void SetCheck(int check = 1) {
        m_nCheck = check;
        m_bCheckChanged = true;
    }

    UINT m_nID;
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
};

// A class that handles commands. A derived class fills its map in its constructor:
//     OnCommand(ID_SLICE_UP, &CQuarvelView::OnSliceUp);
//     OnUpdateCommand(ID_PLANE_XY, &CQuarvelView::OnUpdatePlaneXY);
// Entries made later replace earlier ones, so a derived class's map lies in front of its
// base's.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget();
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the command's handler; false when none is found. A frame routes further.
    virtual bool OnCmdMsg(UINT id);
    // Runs the command's update handler; false when none is found.
    virtual bool OnUpdateCmdMsg(CCmdUI* pCmdUI);
    // True when a handler for the command is found.
    virtual bool HasCommandHandler(UINT id) const;

protected:
    template <class T> void OnCommand(UINT id, void (T::*handler)()) {
        T* self = static_cast<T*>(this);
        m_commands[id] = [self, handler](UINT) { (self->*handler)(); };
    }
    template <class T> void OnCommandRange(UINT first, UINT last, void (T::*handler)(UINT)) {
        T* self = static_cast<T*>(this);
        for (UINT id = first; id <= last; ++id)
            m_commands[id] = [self, handler](UINT n) { (self->*handler)(n); };
    }
    template <class T> void OnUpdateCommand(UINT id, void (T::*handler)(CCmdUI*)) {
        T* self = static_cast<T*>(this);
        m_updates[id] = [self, handler](CCmdUI* ui) { (self->*handler)(ui); };
    }
    template <class T>
    void OnUpdateCommandRange(UINT first, UINT last, void (T::*handler)(CCmdUI*)) {
        for (UINT id = first; id <= last; ++id)
            OnUpdateCommand(id, handler);
    }

    // This target's own map, without routing.
    bool DispatchOwnCommand(UINT id);
    bool DispatchOwnUpdate(CCmdUI* pCmdUI);
    bool HasOwnHandler(UINT id) const { return m_commands.count(id) != 0; }

private:
    std::map<UINT, std::function<void(UINT)>> m_commands;
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
};
