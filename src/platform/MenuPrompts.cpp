/*
 * Keeps the message pane in step with open menus. Each watched menu's hover signal and its mouse
 * moves go to ShowItem, which turns separators into the idle text before calling the show
 * callback.
 */
#include "platform/MenuPrompts.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

CMenuPrompts::CMenuPrompts(std::function<void(const QAction*)> show, QObject* parent)
    : QObject(parent), m_show(std::move(show)) {}

void CMenuPrompts::Watch(QMenu* menu) {
    connect(menu, &QMenu::hovered, this, &CMenuPrompts::ShowItem);
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        const auto* parent = qobject_cast<const QMenu*>(menu->parentWidget());
        // The parent counts only while it is visible, so closing a whole chain of menus ends on
        // the idle text.
        ShowItem(parent && parent->isVisible() ? parent->activeAction() : nullptr);
    });
    menu->installEventFilter(this);
}

void CMenuPrompts::ShowItem(const QAction* item) const {
    m_show(item && !item->isSeparator() ? item : nullptr);
}

bool CMenuPrompts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        if (const auto* menu = qobject_cast<const QMenu*>(watched))
            ShowItem(menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
    // Events pass on unchanged, so the menu still highlights and acts on the move.
    return QObject::eventFilter(watched, event);
}
