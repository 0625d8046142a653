#include "ShellFixture.h"

#include "core/CFormat.h"
#include "document/QuarvelDoc.h"
#include "view/QuarvelView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

class ReadoutPanes : public ShellFixture {
protected:
    // A 3 x 4 x 5 volume of x + 10 y + 50 z, grey scale 100, 10 micrometre voxels: shown at
    // zoom 6 with the position and the origin at (1, 2, 2).
    void StartOnVolume() {
        ASSERT_TRUE(Start({Volume("panes.qel")}));
        QApplication::processEvents();
        ASSERT_EQ(View()->m_nZoom, 6);
        ASSERT_FALSE(Doc()->m_bNewVolume);
    }
    CQuarvelView* View() { return static_cast<CQuarvelView*>(Frame()->GetActiveView()); }
    CQuarvelDoc* Doc() { return View()->GetDocument(); }
    void Move(int x, int y) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(View()->viewport(), &move);
    }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Wheel(QPoint(0, delta), modifiers);
    }
    void Wheel(QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), delta, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View()->viewport(), &wheel);
    }
    std::vector<std::string> Panes() {
        std::vector<std::string> texts;
        for (int i = 0; i < 5; ++i)
            texts.push_back(Frame()->GetStatusBar()->GetPaneText(i));
        return texts;
    }
};

} // namespace

TEST_F(ReadoutPanes, MoveWritesTheFivePanes) {
    StartOnVolume();
    Move(2, 3 * 6 + 2); // the bottom-left voxel of the XY slice z = 2
    QApplication::processEvents();
    const std::vector<std::string> expected = {
        "   0,    0,    2",
        "   1.00 cm-1",            // (100 + 0.5) / 100
        " 0.022 mm",               // sqrt(1 + 4) voxels of 10 micrometres
        "-116.57\xB0    0.00\xB0", // atan2(-2, -1)
        "~ 1.110 cm-1",            // box x 0..1, y 0..2, z 2: mean 110.5
    };
    EXPECT_EQ(Panes(), expected);

    View()->OnVoxelAverage(); // no read-out until the pointer moves
    EXPECT_EQ(Panes(), expected);
    Move(3 * 6 + 1, 0); // right of the image, top row: unclamped x 3, clamped 2
    QApplication::processEvents();
    const std::vector<std::string> panes = Panes();
    EXPECT_EQ(panes[0], "   3,    3,    2");
    // The 27-voxel block moved inward: x 0..2, y 1..3, z 1..3, mean 1 + 20 + 100.
    EXPECT_EQ(panes[1], "^  1.22 cm-1");
}

TEST_F(ReadoutPanes, MovesArrivingBeforeTheReadOutAreMergedIntoOne) {
    StartOnVolume();
    const std::vector<std::string> before = Panes();
    Move(2, 2);
    Move(8, 2);
    Move(14, 20);
    EXPECT_EQ(Panes(), before); // nothing computed yet: one read-out is queued
    QApplication::processEvents();
    EXPECT_EQ(Panes()[0], "   2,    0,    2");
}

TEST_F(ReadoutPanes, WheelStepsOneSliceThenReadsOutAtTheLastPoint) {
    StartOnVolume();
    Wheel(-120); // before the pointer ever moved: client point (0, 0), the top-left voxel
    EXPECT_EQ(View()->m_nPosZ, 1);
    EXPECT_EQ(Panes()[0], "   0,    3,    1");
    Move(8, 20);
    QApplication::processEvents();
    Wheel(480, Qt::ShiftModifier); // one slice, whatever the distance and the keys
    EXPECT_EQ(View()->m_nPosZ, 2);
    EXPECT_EQ(Panes()[0], "   1,    0,    2");
    View()->OnSliceUp();
    View()->OnSliceUp();
    ASSERT_EQ(View()->m_nPosZ, 4);
    Frame()->GetStatusBar()->SetPaneText(0, "x");
    Wheel(120); // at the last slice: no step, but the panes are written again
    EXPECT_EQ(View()->m_nPosZ, 4);
    EXPECT_EQ(Panes()[0], "   1,    0,    4");
}

TEST_F(ReadoutPanes, EveryModifierStepsOneSliceAltAsQtReportsIt) {
    StartOnVolume();
    // Qt reports a vertical wheel turned with Alt held on the x axis.
    const struct {
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        int slice;
    } cases[] = {
        {{0, 120}, Qt::NoModifier, 3},     {{0, -120}, Qt::ControlModifier, 2},
        {{0, -120}, Qt::ShiftModifier, 1}, {{120, 0}, Qt::AltModifier, 2},
        {{-240, 0}, Qt::AltModifier, 1},   {{0, 120}, Qt::AltModifier, 2},
    };
    for (const auto& c : cases) {
        Frame()->GetStatusBar()->SetPaneText(0, "x");
        Wheel(c.delta, c.modifiers);
        EXPECT_EQ(View()->m_nPosZ, c.slice) << c.delta.x() << " " << c.delta.y();
        EXPECT_EQ(Panes()[0], FormatC("   0,    3,    %d", c.slice));
    }
}

TEST_F(ReadoutPanes, ASidewaysWheelScrollsSidewaysAndWritesNoPane) {
    ASSERT_TRUE(Start({m_files.Write("wide.qel", QelBytes(SmallHeader(2000, 40, 5)))}));
    QApplication::processEvents();
    Frame()->resize(300, 250);
    QApplication::processEvents();
    QScrollBar* horizontal = View()->horizontalScrollBar();
    ASSERT_TRUE(horizontal->isVisible());
    horizontal->setValue(500);
    Move(20, 20);
    QApplication::processEvents();
    const int slice = View()->m_nPosZ;
    Frame()->GetStatusBar()->SetPaneText(0, "x");
    Wheel(QPoint(120, 0)); // tilted left
    EXPECT_LT(horizontal->value(), 500);
    Wheel(QPoint(-120, 0));
    EXPECT_EQ(horizontal->value(), 500);
    Wheel(QPoint(-240, 60)); // mostly sideways
    EXPECT_NE(horizontal->value(), 500);
    EXPECT_EQ(View()->m_nPosZ, slice);
    EXPECT_EQ(View()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(Panes()[0], "x");
}

TEST_F(ReadoutPanes, NothingIsWrittenWithoutAVolume) {
    ASSERT_TRUE(Start());
    const std::vector<std::string> before = Panes();
    Move(10, 10);
    QApplication::processEvents();
    Wheel(-120);
    EXPECT_EQ(Panes(), before);
    EXPECT_EQ(before[0], "0000, 0000, 0000");
}
