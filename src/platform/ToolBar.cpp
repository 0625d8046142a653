/*
 * Fills a Qt tool bar from a tool bar resource, sends each button's click to the frame as a
 * command, and lets the bar leave the frame for a window of its own and come back. CreateEx must
 * come first: LoadToolBar, Float, Dock and OnUpdateCmdUI fail or do nothing without the frame it
 * records. While m_bFloating is set, the bar is out of the frame and the floating window made with
 * it stands in for it, so showing, hiding and visibility queries go to that window. Each button
 * carries its command identifier as a property, which the event filter reads to show the command's
 * prompt in the frame while the pointer is over the button.
 */
#include "platform/ToolBar.h"

#include "platform/CmdTarget.h"
#include "platform/FloatingToolBar.h"
#include "platform/FrameWnd.h"
#include "platform/Narrow.h"
#include "platform/ResourceTables.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

namespace {
// A button is its image and 7 pixels in each direction.
constexpr int kButtonBorder = 7;
// The property set on each button to hold its command identifier. The event filter acts only for
// widgets that have it.
const char* const kCommandProperty = "commandId";
} // namespace

// Maps each alignment flag to the matching Qt area; with no flag set, the result is no area at
// all.
Qt::ToolBarAreas ToolBarAreas(unsigned align) {
    Qt::ToolBarAreas areas;
    if (align & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftToolBarArea;
    if (align & CBRS_ALIGN_TOP)
        areas |= Qt::TopToolBarArea;
    if (align & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightToolBarArea;
    if (align & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomToolBarArea;
    return areas;
}

CToolBar::CToolBar() {
    // Floating is the bar's own window, not the one-row floating of the dock layout.
    setMovable(true);
    setFloatable(false);
    // The bar may use only the top area until EnableDocking widens this. Dock and DockAt fall back
    // to the top for any side that is not allowed.
    setAllowedAreas(Qt::TopToolBarArea);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

CToolBar::~CToolBar() {
    delete m_pFloating.data();
}

BOOL CToolBar::CreateEx(CFrameWnd* parent, UINT id) {
    m_pFrame = parent;
    setParent(parent);
    // The name differs for each identifier, and QMainWindow's saveState and restoreState use it to
    // tell tool bars apart.
    setObjectName(QStringLiteral("ToolBar%1").arg(id));
    parent->addToolBar(Qt::TopToolBarArea, this);
    parent->AddControlBar(id, this);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    const platform::ToolBarResource* resource = platform::FindToolBar(resourceId);
    if (!resource || !m_pFrame)
        return FALSE;
    setIconSize(QSize(resource->cx, resource->cy));
    std::size_t image = 0;
    for (UINT id : resource->ids) {
        // An identifier of 0 is a separator and uses no image. Every other identifier takes the
        // next image in order, so a resource with fewer images than buttons returns FALSE after
        // the earlier buttons have already been added.
        if (id == 0) {
            addSeparator();
            continue;
        }
        if (image >= resource->images.size())
            return FALSE;
        // The tooltip is field 1 of the command's string; field 0 is the prompt the event filter
        // shows.
        const std::string tooltip = platform::StringField(platform::LoadString(id), 1);
        QAction* action = addAction(QIcon(QPixmap(resource->images[image++])), ToQt(tooltip));
        action->setToolTip(ToQt(tooltip));
        action->setData(id);
        // Pressed while the update handler sets the check mark.
        action->setCheckable(true);
        CFrameWnd* frame = m_pFrame;
        connect(action, &QAction::triggered, frame, [frame, id] { frame->SendCommand(id); });
        if (QWidget* button = widgetForAction(action)) {
            // With a 16x15 image, the button is 23x22.
            button->setFixedSize(resource->cx + kButtonBorder, resource->cy + kButtonBorder);
            WatchButton(button, id);
        }
    }
    return TRUE;
}

void CToolBar::EnableDocking(unsigned align) {
    setAllowedAreas(ToolBarAreas(align));
}

void CToolBar::WatchButton(QWidget* button, UINT id) {
    button->setProperty(kCommandProperty, id);
    button->installEventFilter(this);
}

void CToolBar::Float(QPoint topLeft) {
    if (!m_pFrame)
        return;
    // The floating window is made on the first float and kept for every later one.
    if (!m_pFloating)
        m_pFloating = new CFloatingToolBar(this, m_pFrame);
    // Only a docked bar records its area and visibility and leaves the frame; a bar that is
    // already floating is just moved.
    if (!m_bFloating) {
        const bool shown = !isHidden();
        m_lastArea = m_pFrame->toolBarArea(this);
        m_pFrame->removeToolBar(this);
        m_bFloating = true;
        m_pFloating->resize(m_pFloating->sizeHint()); // one row to begin with
        m_pFloating->setVisible(shown);
    }
    m_pFloating->move(topLeft);
    m_pFloating->FitHeight();
}

void CToolBar::Dock(Qt::ToolBarArea area) {
    if (!m_pFrame)
        return;
    const Qt::ToolBarArea side = isAreaAllowed(area) ? area : Qt::TopToolBarArea;
    // A bar that is already docked is only moved to the chosen side.
    if (!m_bFloating) {
        m_pFrame->addToolBar(side, this);
        return;
    }
    const bool shown = !m_pFloating->isHidden();
    // Remembered so that a later double-click floats the bar where it last was.
    m_lastFloatingTopLeft = m_pFloating->pos();
    m_pFloating->hide();
    m_bFloating = false;
    m_pFrame->addToolBar(side, this);
    setVisible(shown);
}

void CToolBar::DockAt(QPoint global) {
    const QRect frame = m_pFrame->frameGeometry();
    // These are the distances from the point to each frame edge, negative when the point lies
    // beyond that edge. The smallest distance among the allowed sides wins, and ties go to the
    // earlier entry. A point 10 pixels below the top and 300 above the bottom docks at the top.
    const std::pair<int, Qt::ToolBarArea> sides[] = {
        {global.y() - frame.top(), Qt::TopToolBarArea},
        {frame.bottom() - global.y(), Qt::BottomToolBarArea},
        {global.x() - frame.left(), Qt::LeftToolBarArea},
        {frame.right() - global.x(), Qt::RightToolBarArea}};
    int nearest = -1;
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    for (const auto& [distance, side] : sides)
        if (isAreaAllowed(side) && (nearest < 0 || distance < nearest)) {
            nearest = distance;
            area = side;
        }
    Dock(area);
}

CFloatingToolBar* CToolBar::FloatingWindow() const {
    return m_pFloating.data();
}

bool CToolBar::IsBarVisible() const {
    return m_bFloating ? !m_pFloating->isHidden() : !isHidden();
}

void CToolBar::ShowBar(bool show) {
    if (m_bFloating)
        m_pFloating->setVisible(show);
    else
        setVisible(show);
}

int CToolBar::GetCount() const {
    return static_cast<int>(actions().size());
}

UINT CToolBar::GetItemID(int index) const {
    if (index < 0 || index >= GetCount())
        return 0;
    const QAction* action = actions().at(index);
    return action->isSeparator() ? 0 : action->data().toUInt();
}

QAction* CToolBar::GetButtonAction(int index) const {
    if (index < 0 || index >= GetCount() || actions().at(index)->isSeparator())
        return nullptr;
    return actions().at(index);
}

void CToolBar::OnUpdateCmdUI() {
    if (!m_pFrame)
        return;
    for (QAction* action : actions()) {
        if (action->isSeparator())
            continue;
        // The check shows only when the frame's handler set one, so a command with no check
        // handler is drawn unpressed at the next update even after a click toggled it.
        CCmdUI ui(action->data().toUInt());
        m_pFrame->GetCommandState(&ui);
        action->setEnabled(ui.m_bEnabled);
        action->setChecked(ui.m_bCheckChanged && ui.m_nCheck != 0);
    }
}

bool CToolBar::event(QEvent* event) {
    // A drag of the docked bar that ends off the frame floats the bar where it ends.
    if (event->type() == QEvent::MouseButtonPress)
        m_bPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    // Any other event, or a release with no left press before it, goes to QToolBar unchanged.
    if (event->type() != QEvent::MouseButtonRelease || !m_bPressed)
        return QToolBar::event(event);
    m_bPressed = false;
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // QToolBar handles the release first; the bar floats at the release point only after that.
    const bool handled = QToolBar::event(event);
    if (m_pFrame && !m_bFloating && !m_pFrame->frameGeometry().contains(global))
        Float(global);
    return handled;
}

void CToolBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_bFloating)
        return QToolBar::mouseDoubleClickEvent(event);
    // A left double-click on a docked bar floats it at its last floating position, or at the bar's
    // own top-left on screen if it has never been docked from floating.
    Float(m_lastFloatingTopLeft.value_or(mapToGlobal(QPoint(0, 0))));
}

bool CToolBar::eventFilter(QObject* watched, QEvent* event) {
    const QVariant id = watched->property(kCommandProperty);
    if (m_pFrame && id.isValid()) {
        // Entering a button shows field 0 of its command string in the frame's message pane, and
        // leaving it restores the idle message. The event always goes on to QToolBar.
        if (event->type() == QEvent::Enter)
            m_pFrame->SetMessageText(platform::StringField(platform::LoadString(id.toUInt()), 0));
        else if (event->type() == QEvent::Leave)
            m_pFrame->SetIdleMessage();
    }
    return QToolBar::eventFilter(watched, event);
}
