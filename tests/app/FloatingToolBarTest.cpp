/*
 * Starts the shell, sizes the frame to 800 by 400 and floats the tool bar at (50, 50), so each
 * test begins with a visible floating window and a hidden docked bar. The tests check that the
 * floating buttons wrap into rows by the window's width while keeping their order and separator
 * gaps. They also check that the buttons mirror their actions' state, tooltips, prompts and
 * commands, and that ID_VIEW_TOOLBAR hides and shows the window. Send replays raw mouse events
 * with a press grab, so gestures can move the bar between docked and floating as the window system
 * would route them.
 */
#include "ShellFixture.h"

#include "platform/Document.h"
#include "platform/FloatingToolBar.h"
#include "platform/StatusBar.h"
#include "resources/Resource.h"
#include "view/QuarvelView.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <set>

namespace {

class FloatingToolBar : public ShellFixture {
protected:
    // Events are processed after the resize and again after floating, so the layout and the shown
    // window exist before the floating state is asserted.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(Start());
        Frame()->resize(800, 400);
        QApplication::processEvents();
        Frame()->FloatControlBar(Bar(), QPoint(50, 50));
        QApplication::processEvents();
        ASSERT_TRUE(Bar()->IsFloating());
        ASSERT_NE(Window(), nullptr);
    }
    CToolBar* Bar() { return Frame()->GetToolBar(); }
    CFloatingToolBar* Window() { return Bar()->FloatingWindow(); }
    // Pane 5 is the pane the tests read for command prompts and for the idle "Ready" text.
    std::string MessagePane() { return Frame()->GetStatusBar()->GetPaneText(5); }
    // The floating buttons in the bar's order, and after which of them a separator stands.
    std::vector<QToolButton*> Buttons(std::vector<bool>* separatorBefore = nullptr) {
        std::vector<QToolButton*> buttons;
        bool separator = false;
        // A run of separators sets the flag once, and it is cleared after each button, so it marks
        // only the button right after a separator.
        for (QAction* action : Bar()->actions()) {
            if (action->isSeparator()) {
                separator = true;
                continue;
            }
            buttons.push_back(Window()->Button(action));
            if (separatorBefore)
                separatorBefore->push_back(separator);
            separator = false;
        }
        return buttons;
    }
    // One left-button event as the window system delivers it: to the window that took the
    // press while it shows, else to the top-level window under the pointer.
    void Send(QEvent::Type type, QPoint global) {
        // The floating window wins only while it is shown and the point lies on it; otherwise the
        // frame takes the event.
        QWidget* target = Window()->isVisible() && Window()->geometry().contains(global)
                              ? static_cast<QWidget*>(Window())
                              : Frame();
        // After a press, moves and the release go to the widget that took the press while it is
        // still visible. If the bar was docked mid-gesture and that window hid, they fall back to
        // the window under the pointer.
        if (type != QEvent::MouseButtonPress && m_pGrab && m_pGrab->isVisible())
            target = m_pGrab;
        // A release ends the grab. QPointer clears itself if the grabbing widget is destroyed.
        m_pGrab = type == QEvent::MouseButtonRelease ? nullptr : target;
        QWindow* window = target->windowHandle();
        // Buttons still held after the event: none after a release, the left one during a press or
        // move.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The changed button is NoButton for a move and Left for a press or release. The timestamp
        // rises with each event, so Qt pairs two presses within its double-click interval into a
        // double-click.
        qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held,
                            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, {},
                            ++QTest::lastMouseTimestamp);
        QApplication::processEvents();
    }
    // Counts distinct button tops; tops of 3, 3 and 28 give 2 rows.
    int Rows() {
        std::set<int> tops;
        for (QToolButton* b : Buttons())
            tops.insert(b->geometry().top());
        return static_cast<int>(tops.size());
    }

    // Widget that took the last press, or null once a release has been sent.
    QPointer<QWidget> m_pGrab;
};

} // namespace

TEST_F(FloatingToolBar, ButtonsWrapIntoRowsByTheWindowsWidthInTheirOrder) {
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Bar()->isHidden());
    EXPECT_EQ(Window()->pos(), QPoint(50, 50));
    EXPECT_EQ(Rows(), 1); // floated as one row

    std::vector<bool> separatorBefore;
    const std::vector<QToolButton*> buttons = Buttons(&separatorBefore);
    // The bar holds 19 buttons besides its separators.
    ASSERT_EQ(buttons.size(), 19u);
    // The left margin, checked below to equal the top margin.
    const int margin = buttons[0]->x();
    // QRect::right() is left + width - 1, so the extra 1 gives the pixel gap. A button with x = 4
    // and width 23 ends at 26; a next button at x = 28 gives spacing 1.
    const int spacing = buttons[1]->x() - buttons[0]->geometry().right() - 1;
    int rows = 0;
    // 120 is narrower than 400 and must add rows; 250 then widens the window and must remove some.
    for (int width : {400, 120, 250}) {
        Window()->resize(width, 200);
        QApplication::processEvents();
        EXPECT_EQ(Window()->width(), width);
        int bottom = 0;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const QRect r = buttons[i]->geometry();
            EXPECT_TRUE(buttons[i]->isVisible()) << i;
            EXPECT_TRUE(Window()->rect().contains(r)) << width << " " << i;
            EXPECT_EQ(r.size(), QSize(23, 22));
            bottom = std::max(bottom, r.bottom() + 1);
            if (i == 0) {
                EXPECT_EQ(r.topLeft(), QPoint(margin, margin));
                continue;
            }
            const QRect previous = buttons[i - 1]->geometry();
            if (r.top() == previous.top()) {
                // Same row: after the previous button, a separator as a wider gap.
                const int gap = r.left() - previous.right() - 1;
                if (separatorBefore[i]) {
                    EXPECT_GT(gap, spacing) << width << " " << i;
                } else {
                    EXPECT_EQ(gap, spacing) << width << " " << i;
                }
            } else {
                // Next row, from the left, and only because the button did not fit.
                EXPECT_EQ(r.top(), previous.bottom() + 1 + spacing) << width << " " << i;
                EXPECT_EQ(r.left(), margin) << width << " " << i;
                // The wrap is justified only if the button would have crossed the right margin
                // after the previous one.
                EXPECT_GT(previous.right() + 1 + spacing + r.width(), width - margin) << i;
            }
        }
        EXPECT_EQ(Window()->height(), bottom + margin) << width; // as high as its rows
        const int now = Rows();
        if (width == 120) {
            EXPECT_GT(now, rows);
        } else if (width == 250) {
            EXPECT_LT(now, rows);
        }
        rows = now;
    }
    EXPECT_GT(rows, 1);
}

TEST_F(FloatingToolBar, FloatingButtonsKeepEnablingChecksTooltipsPromptsAndCommands) {
    // One idle update pass brings the actions up to date before the buttons are compared with
    // them.
    Frame()->OnIdleUpdateCmdUI();
    for (QAction* action : Bar()->actions()) {
        if (action->isSeparator())
            continue;
        const QToolButton* button = Window()->Button(action);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), action->isEnabled());
        EXPECT_EQ(button->isChecked(), action->isChecked());
        EXPECT_EQ(button->toolTip(), action->toolTip());
    }
    // Button indexes skip separators: 0 opens, 1 scales and 16 toggles the slice bars.
    QToolButton* open = Window()->Button(Bar()->GetButtonAction(0));
    QToolButton* scale = Window()->Button(Bar()->GetButtonAction(1));
    QToolButton* sliceBars = Window()->Button(Bar()->GetButtonAction(16));
    EXPECT_EQ(open->toolTip(), "Open");
    EXPECT_FALSE(scale->isEnabled()); // no floating-point volume
    EXPECT_TRUE(sliceBars->isChecked());

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(open, &enter);
    EXPECT_EQ(MessagePane(), "Open an existing document");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(open, &leave);
    EXPECT_EQ(MessagePane(), "Ready");

    auto* view = static_cast<CQuarvelView*>(Frame()->GetActiveView());
    // The click runs the view's command at once, but the button shows the new check state only
    // after the next idle update.
    QTest::mouseClick(sliceBars, Qt::LeftButton);
    EXPECT_FALSE(view->m_bSliceBars);
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_FALSE(sliceBars->isChecked());
}

TEST_F(FloatingToolBar, ViewToolbarHidesAndShowsTheFloatingWindow) {
    ASSERT_TRUE(Frame()->SendCommand(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(Window()->isHidden());
    EXPECT_FALSE(Bar()->IsBarVisible());
    CCmdUI state(ID_VIEW_TOOLBAR);
    Frame()->GetCommandState(&state);
    EXPECT_EQ(state.m_nCheck, 0);
    // A second toggle restores the floating window, not the docked bar.
    ASSERT_TRUE(Frame()->SendCommand(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Bar()->IsFloating());
    EXPECT_TRUE(Bar()->isHidden());
}

TEST_F(FloatingToolBar, DockedAgainTheBarIsOneRowAndFloatsBackWhereItWas) {
    // 120 pixels is narrow enough for several rows, and the new position must be remembered for
    // refloating.
    Window()->resize(120, 200);
    Window()->move(70, 90);
    QApplication::processEvents();
    ASSERT_GT(Rows(), 1);
    // A double-click between the buttons docks the bar where it was.
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, QPoint(1, 1));
    QApplication::processEvents();
    EXPECT_FALSE(Bar()->IsFloating());
    EXPECT_TRUE(Window()->isHidden());
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(Frame()->toolBarArea(Bar()), Qt::TopToolBarArea);
    std::set<int> tops;
    for (QAction* action : Bar()->actions())
        if (!action->isSeparator())
            tops.insert(Bar()->widgetForAction(action)->geometry().top());
    EXPECT_EQ(tops.size(), 1u);

    // A double-click on the docked bar between its buttons floats it where it last floated.
    QTest::mouseDClick(Bar(), Qt::LeftButton, {}, QPoint(2, Bar()->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(Bar()->IsFloating());
    EXPECT_EQ(Window()->pos(), QPoint(70, 90));

    // Dragged by its gripper off the frame, the docked bar floats where the drag ends.
    Frame()->DockControlBar(Bar());
    const QRect frame = Frame()->frameGeometry();
    // 40 pixels right of the frame's outer edge, so the drag ends off the frame.
    const QPoint offFrame(frame.right() + 40, frame.top() + 10);
    QTest::mousePress(Bar(), Qt::LeftButton, {}, QPoint(2, Bar()->height() / 2));
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, Bar()->mapFromGlobal(offFrame));
    QApplication::processEvents();
    EXPECT_TRUE(Bar()->IsFloating());
    // The floating window's top-left lands at the release point.
    EXPECT_EQ(Window()->pos(), offFrame);
}

TEST_F(FloatingToolBar, OnlyADoubleClickOrADragOntoTheFrameDocksAndNoClickReachesBeneath) {
    // The floating window's background lies over where the docked slice-bar button will be.
    const QPoint background = Window()->mapToGlobal(QPoint(1, 1)) - Window()->pos();
    Frame()->DockControlBar(Bar());
    QApplication::processEvents();
    QAction* sliceBars = Bar()->GetButtonAction(16);
    const QWidget* docked = Bar()->widgetForAction(sliceBars);
    const QPoint over = docked->mapToGlobal(docked->rect().center());
    const QPoint onLeftEdge(Frame()->geometry().left() + 5, Frame()->geometry().center().y());
    // A one-pixel move, which must not turn the click into a drag.
    const QPoint jitter = over + QPoint(1, 1);
    const QEvent::Type press = QEvent::MouseButtonPress, move = QEvent::MouseMove,
                       release = QEvent::MouseButtonRelease;
    const struct {
        const char* gesture;
        std::vector<std::pair<QEvent::Type, QPoint>> events;
        bool floating;
        Qt::ToolBarArea side;
    } cases[] = {
        {"click", {{press, over}, {release, over}}, true, {}},
        {"jitter", {{press, over}, {move, jitter}, {release, jitter}}, true, {}},
        {"double-click",
         {{press, over}, {release, over}, {press, over}, {release, over}},
         false,
         Qt::TopToolBarArea},
        {"drag",
         {{press, over}, {move, over + QPoint(0, 30)}, {move, onLeftEdge}, {release, onLeftEdge}},
         false,
         Qt::LeftToolBarArea},
    };
    auto* view = static_cast<CQuarvelView*>(Frame()->GetActiveView());
    for (const auto& c : cases) {
        // Moves the clock past the double-click interval, so this case's first press does not pair
        // with the last case's release.
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval; // a gesture of its own
        // Reset before each case: any click that reached the docked button would toggle it to
        // FALSE.
        view->m_bSliceBars = TRUE;
        Frame()->FloatControlBar(Bar(), over - background);
        QApplication::processEvents();
        ASSERT_TRUE(Bar()->IsFloating());
        for (const auto& [type, global] : c.events)
            Send(type, global);
        EXPECT_EQ(Bar()->IsFloating(), c.floating) << c.gesture;
        if (c.floating) {
            EXPECT_EQ(Window()->pos(), over - background) << c.gesture;
        } else {
            EXPECT_EQ(Frame()->toolBarArea(Bar()), c.side) << c.gesture;
        }
        EXPECT_TRUE(view->m_bSliceBars) << c.gesture; // no click reached the button beneath
        // Docked again so the button beneath stays at over for the next case.
        Frame()->DockControlBar(Bar());
        QApplication::processEvents();
    }
}
