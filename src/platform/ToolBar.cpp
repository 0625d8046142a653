#include "platform/ToolBar.h"

#include "platform/CmdTarget.h"
#include "platform/FrameWnd.h"
#include "platform/Narrow.h"
#include "platform/ResourceTables.h"

#include <QAction>
#include <QEvent>
#include <QPixmap>
#include <QToolButton>

namespace {
// A button is its image and 7 pixels in each direction.
constexpr int kButtonBorder = 7;
const char* const kCommandProperty = "commandId";
} // namespace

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
    setMovable(true);
    setFloatable(true);
    setAllowedAreas(Qt::TopToolBarArea);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CFrameWnd* parent, UINT id) {
    m_pFrame = parent;
    setParent(parent);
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
        if (id == 0) {
            addSeparator();
            continue;
        }
        if (image >= resource->images.size())
            return FALSE;
        const std::string tooltip = platform::StringField(platform::LoadString(id), 1);
        QAction* action = addAction(QIcon(QPixmap(resource->images[image++])), ToQt(tooltip));
        action->setToolTip(ToQt(tooltip));
        action->setData(id);
        // Pressed while the update handler sets the check mark.
        action->setCheckable(true);
        CFrameWnd* frame = m_pFrame;
        connect(action, &QAction::triggered, frame, [frame, id] { frame->SendCommand(id); });
        if (QWidget* button = widgetForAction(action)) {
            button->setFixedSize(resource->cx + kButtonBorder, resource->cy + kButtonBorder);
            button->setProperty(kCommandProperty, id);
            button->installEventFilter(this);
        }
    }
    return TRUE;
}

void CToolBar::EnableDocking(unsigned align) {
    setAllowedAreas(ToolBarAreas(align));
    setFloatable(true);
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
        CCmdUI ui(action->data().toUInt());
        m_pFrame->GetCommandState(&ui);
        action->setEnabled(ui.m_bEnabled);
        action->setChecked(ui.m_bCheckChanged && ui.m_nCheck != 0);
    }
}

bool CToolBar::eventFilter(QObject* watched, QEvent* event) {
    const QVariant id = watched->property(kCommandProperty);
    if (m_pFrame && id.isValid()) {
        if (event->type() == QEvent::Enter)
            m_pFrame->SetMessageText(platform::StringField(platform::LoadString(id.toUInt()), 0));
        else if (event->type() == QEvent::Leave)
            m_pFrame->SetIdleMessage();
    }
    return QToolBar::eventFilter(watched, event);
}
