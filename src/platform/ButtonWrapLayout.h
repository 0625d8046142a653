// Buttons laid out left to right in rows as wide as the layout: a button that does not fit
// on a row starts the next one. Gaps (the separators) keep groups apart within a row and are
// dropped where a row breaks.
#pragma once

#include <QLayout>
#include <QList>

class ButtonWrapLayout : public QLayout {
public:
    explicit ButtonWrapLayout(QWidget* parent = nullptr);
    ~ButtonWrapLayout() override;
    ButtonWrapLayout(const ButtonWrapLayout&) = delete;
    ButtonWrapLayout& operator=(const ButtonWrapLayout&) = delete;

    // A gap of this width between the buttons before and after it.
    void AddGap(int width);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    // All buttons in one row.
    QSize sizeHint() const override;
    // The widest button.
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in the rectangle's width (only when apply); the size that they take,
    // margins included.
    QSize Arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
};
