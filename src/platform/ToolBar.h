// The tool bar: flat buttons from a tool-bar resource, dockable on any side of the frame in
// one row (or column) and floatable in a small window of its own, where the buttons wrap.
// Dragging the bar off the frame or double-clicking it between its buttons floats it. While
// the pointer rests on a button the frame's message pane shows the button's prompt, and a
// tooltip shows when the button's string has one.
#pragma once

#include "platform/Types.h"

#include <QPointer>
#include <QToolBar>
#include <optional>

class CFloatingToolBar;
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
    // Shows the command's prompt in the message pane while the pointer rests on the button.
    void WatchButton(QWidget* button, UINT id);

    // Floats the bar in its own window with this top-left corner (screen coordinates).
    void Float(QPoint topLeft);
    // Docks the bar on that side of the frame, in one row or column.
    void Dock(Qt::ToolBarArea area);
    // Docks the bar on the side of the frame nearest to a screen point.
    void DockAt(QPoint global);
    bool IsFloating() const { return m_bFloating; }
    // The side the bar was docked on before it last floated.
    Qt::ToolBarArea LastDockArea() const { return m_lastArea; }
    // The floating window, once the bar has floated.
    CFloatingToolBar* FloatingWindow() const;
    // Shown, docked or floating.
    bool IsBarVisible() const;
    void ShowBar(bool show);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CFrameWnd* m_pFrame = nullptr;
    QPointer<CFloatingToolBar> m_pFloating;
    bool m_bFloating = false;
    bool m_bPressed = false;
    Qt::ToolBarArea m_lastArea = Qt::TopToolBarArea;
    // Where the floating window was when the bar last docked.
    std::optional<QPoint> m_lastFloatingTopLeft;
};
