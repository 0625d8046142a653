/*
 * Tests the Qt controls that stand in for a spin button and a slider, driving them with mouse and
 * key events. Recorder hands each control a ControlSink whose notify and scroll callbacks append
 * to one list. The tests check the order of codes, the positions passed, clamping at the range
 * ends, and whether the answer returned by notify is obeyed.
 */
#include "platform/DialogControls.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Recorded {
    int code;
    int position; // slider position or up-down iPos
    int delta;
};

// answer is written back as each notify result, so a test can refuse an up-down step.
struct Recorder {
    std::vector<Recorded> seen;
    LRESULT answer = 0;
    platform::ControlSink Sink() {
        platform::ControlSink sink;
        sink.notify = [this](NMHDR* header, LRESULT* result) {
            int pos = 0, delta = 0;
            // Only UDN_DELTAPOS carries an NMUPDOWN; any other notification is recorded with
            // position and delta 0.
            if (header->code == UDN_DELTAPOS) {
                const auto* change = reinterpret_cast<NMUPDOWN*>(header);
                pos = change->iPos;
                delta = change->iDelta;
            }
            seen.push_back({header->code, pos, delta});
            *result = answer;
        };
        // The scroll code is cast to int so that scroll and notify entries share one Recorded
        // list.
        sink.scroll = [this](int, UINT code, int position) {
            seen.push_back({static_cast<int>(code), position, 0});
        };
        return sink;
    }
};

} // namespace

TEST(DialogControls, UpDownArrowsTakeTheBuddyTextNotifyAndStayInRange) {
    QWidget parent;
    QLineEdit buddy(&parent);
    Recorder rec;
    CSpinButtonCtrl spin(7, true, true, rec.Sink(), &parent);
    spin.SetBuddy(&buddy);
    spin.SetRange(0, 3);
    spin.resize(20, 40);
    parent.show();
    buddy.setText("2");
    const QList<QToolButton*> arrows = spin.findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QTest::mouseClick(arrows[0], Qt::LeftButton); // up
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(rec.seen[0].code, UDN_DELTAPOS);
    // The position reported is the one parsed from the buddy text before the step, and the delta
    // is the step taken.
    EXPECT_EQ(rec.seen[0].position, 2);
    EXPECT_EQ(rec.seen[0].delta, 1);
    EXPECT_EQ(buddy.text(), "3");
    QTest::mouseClick(arrows[0], Qt::LeftButton); // held at the upper end, still notified
    EXPECT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(spin.GetPos(), 3);
    // A nonzero answer refuses the down step, so the position stays at 3.
    rec.answer = 1; // a refused step leaves the position
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    EXPECT_EQ(spin.GetPos(), 3);
    rec.answer = 0;
    // Unreadable buddy text falls back to the held position 3, and one step down writes 2.
    buddy.setText("junk");
    QTest::keyClick(&buddy, Qt::Key_Down);
    EXPECT_EQ(rec.seen.back().position, 3);
    EXPECT_EQ(buddy.text(), "2");
}

TEST(DialogControls, SliderReportsTrackingThenEndAndRelease) {
    QWidget parent;
    Recorder rec;
    CSliderCtrl slider(5, true, rec.Sink(), &parent);
    slider.SetRange(0, 7);
    slider.resize(200, 30);
    parent.show();
    // 9 lies past the range 0..7, so the thumb is held at 7.
    slider.DragTo(9);
    EXPECT_EQ(slider.GetPos(), 7);
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_EQ(rec.seen[0].code, static_cast<int>(TB_THUMBTRACK));
    EXPECT_EQ(rec.seen[1].code, static_cast<int>(TB_ENDTRACK));
    EXPECT_EQ(rec.seen[2].code, NM_RELEASEDCAPTURE);
    rec.seen.clear();
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(5, 15));
    ASSERT_FALSE(rec.seen.empty());
    EXPECT_EQ(rec.seen.back().code, NM_RELEASEDCAPTURE);
    rec.seen.clear();
    slider.SetPos(4);
    // PageDown from 4 is clamped to 7, and TB_ENDTRACK follows it.
    QTest::keyClick(&slider, Qt::Key_PageDown);
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[0].code, static_cast<int>(TB_PAGEDOWN));
    EXPECT_EQ(rec.seen[0].position, 7); // held at the end
    EXPECT_EQ(rec.seen[1].code, static_cast<int>(TB_ENDTRACK));
}
