// The tool bar: flat buttons from a tool-bar resource, dockable on any side of the frame and
// floatable. While the pointer rests on a button the frame's message pane shows the button's
// prompt, and a tooltip shows when the button's string has one.
#pragma once

#include "platform/Types.h"

#include <QToolBar>

class CFrameWnd;
class QAction;

// Sides a bar may dock on.
enum : unsigned {
    CBRS_ALIGN_LEFT = 0x1000,
    CBRS_ALIGN_TOP = 0x2000,
    CBRS_ALIGN_RIGHT = 0x4000,
    CBRS_ALIGN_BOTTOM = 0x8000,
    CBRS_ALIGN_ANY = 0xF000,
};

Qt::ToolBarAreas ToolBarAreas(unsigned align);

class CToolBar : public QToolBar {
    Q_OBJECT
public:
    CToolBar();
    ~CToolBar() override;

    // Makes the bar a child of the frame under the given bar identifier, at the top.
    BOOL CreateEx(CFrameWnd* parent, UINT id);
    // Makes the buttons of the resource; FALSE when it does not exist.
    BOOL LoadToolBar(UINT resourceId);
    void EnableDocking(unsigned align);

    // Buttons and separators in order.
    int GetCount() const;
    UINT GetItemID(int index) const;
    // The button's action, or null for a separator or bad index.
    QAction* GetButtonAction(int index) const;
    // Runs the update handlers of every button through the frame's routing.
    void OnUpdateCmdUI();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFrameWnd* m_pFrame = nullptr;
};
