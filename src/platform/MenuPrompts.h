// The message pane while a menu is open: the prompt of the item under the pointer, greyed or
// not. Qt highlights, and reports as hovered, only enabled items, so the mouse moves that each
// menu receives are watched as well. A separator or a point off every item shows the idle
// text. A closing menu shows the idle text too, unless it is a drop-down whose parent menu
// stays open: then the parent's highlighted item shows its prompt again.
#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenu;

class CMenuPrompts : public QObject {
    Q_OBJECT
public:
    // show(item) shows the prompt of that item; show(nullptr) the idle text.
    CMenuPrompts(std::function<void(const QAction*)> show, QObject* parent);

    void Watch(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowItem(const QAction* item) const;

    std::function<void(const QAction*)> m_show;
};
