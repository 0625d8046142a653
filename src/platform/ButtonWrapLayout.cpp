/*
 * A QLayout that places its items in rows by their size hints and starts a new row when the next
 * button would pass the right edge. Arrange does all the placement: sizeHint and heightForWidth
 * call it to measure only, and setGeometry calls it to position the items. Spacers take no room of
 * their own; they widen the gap before the next button on the same row. The layout owns its items
 * and deletes them when it is destroyed.
 */
#include "platform/ButtonWrapLayout.h"

#include <QSpacerItem>
#include <algorithm>
#include <climits>

ButtonWrapLayout::ButtonWrapLayout(QWidget* parent) : QLayout(parent) {}

// takeAt removes the item from the list, so the loop ends once index 0 returns null.
ButtonWrapLayout::~ButtonWrapLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ButtonWrapLayout::AddGap(int width) {
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
}

void ButtonWrapLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int ButtonWrapLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* ButtonWrapLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items.at(index) : nullptr;
}

QLayoutItem* ButtonWrapLayout::takeAt(int index) {
    return index >= 0 && index < count() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations ButtonWrapLayout::expandingDirections() const {
    return {};
}

QSize ButtonWrapLayout::sizeHint() const {
    // Half of INT_MAX leaves room to add margins and positions without overflow, so no row wraps
    // and the result is the width of a single row.
    return Arrange(QRect(0, 0, INT_MAX / 2, 0), false);
}

QSize ButtonWrapLayout::minimumSize() const {
    // Spacers are skipped because one is dropped wherever a row breaks.
    QSize widest(0, 0);
    for (QLayoutItem* item : m_items)
        if (!item->spacerItem())
            widest = widest.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return widest + QSize(m.left() + m.right(), m.top() + m.bottom());
}

bool ButtonWrapLayout::hasHeightForWidth() const {
    return true;
}

int ButtonWrapLayout::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false).height();
}

void ButtonWrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

QSize ButtonWrapLayout::Arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    // A negative spacing, as from an unset style, counts as zero.
    const int gapSpacing = std::max(spacing(), 0);
    int right = area.left(); // of the last button on the row
    int top = area.top();
    int rowHeight = 0;
    int widest = 0;
    int gap = 0; // the gaps since the last button on the row
    bool rowEmpty = true;
    for (QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint();
        if (item->spacerItem()) {
            // A gap before the first button of a row is dropped, so no row starts with empty
            // space.
            if (!rowEmpty)
                gap += size.width() + gapSpacing;
            continue;
        }
        int left = rowEmpty ? area.left() : right + gapSpacing + gap;
        // A button first on its row never wraps, so a button wider than the area overflows instead
        // of wrapping forever.
        if (!rowEmpty && left + size.width() > area.left() + std::max(area.width(), 0)) {
            top += rowHeight + gapSpacing;
            rowHeight = 0;
            left = area.left();
        }
        if (apply)
            item->setGeometry(QRect(QPoint(left, top), size));
        right = left + size.width();
        widest = std::max(widest, right - area.left());
        rowHeight = std::max(rowHeight, size.height());
        gap = 0;
        rowEmpty = false;
    }
    // For example, two rows of 24-pixel buttons with spacing 6 give 30 plus 24, which is 54 pixels
    // plus the margins.
    return {widest + m.left() + m.right(), top - area.top() + rowHeight + m.top() + m.bottom()};
}
