/*
 * Tests the slice dialog that `OnSlice` opens on a 5 x 6 x 7 pattern volume. Because the dialog is
 * modal, each test queues a driver that runs while it is open; the driver steps spins, types into
 * edits, presses arrow keys and clicks buttons. The tests check that the view moves at once while
 * the dialog is open, that OK keeps the new position, and that Cancel restores the old position,
 * plane and tag. BottomLeft reads what was actually painted, so every check on position is also a
 * check on the picture.
 */
#include "ViewFixture.h"

#include "resources/Resource.h"
#include "view/SliceDialog.h"

#include <QAbstractButton>
#include <QTest>

namespace {

class SliceDialog : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The slice bars are off so the drawn image holds only the slice, and pixel (0, bottom) is
        // the bottom-left voxel.
        m_view.m_bSliceBars = FALSE;
        LoadPattern(5, 6, 7); // position (2, 3, 3), zoom 6
        // The first render paints the freshly loaded volume, so each test starts with no pending
        // invalid area.
        Render();
    }
    // The bottom-left voxel as drawn now, the paints having run before the call.
    unsigned BottomLeft() {
        EXPECT_FALSE(m_view.HasInvalidArea());
        const QImage image = Render();
        return Pixel(image, 0, m_view.m_nZoom * m_view.m_nHeight - 1) & 0xFF;
    }
    static void Spin(CDialog& d, int spin, int direction, int times = 1) {
        for (int i = 0; i < times; ++i)
            d.GetDlgControl<CSpinButtonCtrl>(spin)->Step(direction);
    }
    static void Click(CDialog& d, int id) {
        // Clicks through the Qt button itself, so the button's click signal runs just as on a
        // user's click.
        qobject_cast<QAbstractButton*>(d.GetDlgItem(id))->click();
    }
    void Run(std::function<void(CDialog&)> driver) {
        // The driver must be queued before `OnSlice`, because `OnSlice` returns only once the
        // dialog has closed.
        platform::test::QueueDialogDriver(std::move(driver));
        m_view.OnSlice();
    }
    // Appends at index `m_nTags` and raises the count by one; the tests add at most three tags.
    void AddTag(short x, short y, short z) { m_view.m_pTags[m_view.m_nTags++] = {x, y, z}; }
};

} // namespace

TEST_F(SliceDialog, SpinsMoveTheViewLiveWithinTheVolume) {
    Run([&](CDialog& d) {
        EXPECT_EQ(d.TemplateId(), IDD_SLICE);
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_Z), "3");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SLICE_XY), 1);
        // Z starts at 3 and one step makes it 4. The five steps after that stop at 6, the last
        // slice of a depth of 7, and the edit follows the spin.
        Spin(d, IDC_SLICE_Z_SPIN, +1);
        EXPECT_EQ(m_view.m_nPosZ, 4);
        EXPECT_EQ(m_view.m_nFilledSlice, 4); // the second paint cut the new slice
        EXPECT_EQ(BottomLeft(), QelVoxel(0, 0, 4));
        Spin(d, IDC_SLICE_Z_SPIN, +1, 5);
        EXPECT_EQ(m_view.m_nPosZ, 6);
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_Z), "6");
        // X starts at 2, so four steps down stop at 0 and do not wrap around.
        Spin(d, IDC_SLICE_X_SPIN, -1, 4);
        EXPECT_EQ(m_view.m_nPosX, 0);
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_X), "0");
        Spin(d, IDC_SLICE_Y_SPIN, +1);
        EXPECT_EQ(m_view.m_nPosY, 4);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nPosX, 0);
    EXPECT_EQ(m_view.m_nPosY, 4);
    EXPECT_EQ(m_view.m_nPosZ, 6);
    EXPECT_EQ(BottomLeft(), QelVoxel(0, 0, 6));

    // After a Cancel the slice stamp is unchanged, which shows that the live moves during the
    // dialog don't count as a committed slice change.
    const int stamp = m_view.m_nSliceStamp;
    Run([&](CDialog& d) {
        Spin(d, IDC_SLICE_Z_SPIN, -1, 2);
        EXPECT_EQ(m_view.m_nPosZ, 4);
        d.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(m_view.m_nPosZ, 6);
    EXPECT_EQ(m_view.m_nSliceStamp, stamp);
    EXPECT_EQ(BottomLeft(), QelVoxel(0, 0, 6));
}

TEST_F(SliceDialog, ArrowKeysAndTypedValues) {
    Run([&](CDialog& d) {
        d.SetDlgItemText(IDC_SLICE_X, "1");
        EXPECT_EQ(m_view.m_nPosX, 2); // typing alone changes nothing
        auto* edit = d.GetDlgItem(IDC_SLICE_X);
        edit->setFocus();
        // Up steps from the typed 1, not from the view's 2, so the first press gives 2, the same
        // as the old position.
        QTest::keyClick(edit, Qt::Key_Up); // steps from the typed value
        EXPECT_EQ(m_view.m_nPosX, 2);
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_X), "2");
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(m_view.m_nPosX, 3);
        // A typed 9 is out of range, so the spin steps down from its own value of 3, which gives
        // 2.
        d.SetDlgItemText(IDC_SLICE_X, "9"); // outside the range: the spin keeps its own
        Spin(d, IDC_SLICE_X_SPIN, -1);
        EXPECT_EQ(m_view.m_nPosX, 2);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nPosX, 2);
}

TEST_F(SliceDialog, OkChecksTheEditsZFirst) {
    const struct {
        int id;
        const char* text;
        const char* prompt;
    } cases[] = {{IDC_SLICE_Z, "7", "Enter an integer between 0 and 6."},
                 {IDC_SLICE_Z, "99999999999", "Enter an integer between 0 and 6."},
                 {IDC_SLICE_Z, "-99999999999", "Enter an integer between 0 and 6."},
                 {IDC_SLICE_Y, "-1", "Enter an integer between 0 and 5."},
                 {IDC_SLICE_X, "x", "Enter an integer."}};
    for (const auto& c : cases) {
        Boxes().clear();
        Run([&](CDialog& d) {
            // X is also invalid here, so the single box and the focus on `c.id` prove that Z, then
            // Y, is checked before X.
            d.SetDlgItemText(IDC_SLICE_X, "99");
            d.SetDlgItemText(c.id, c.text);
            d.ClickButton(IDOK);
            // A refused OK leaves the dialog open with the focus on the bad edit; Cancel then
            // closes it and leaves X at 2.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.GetFocusId(), c.id);
            d.ClickButton(IDCANCEL);
        });
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, c.prompt);
    }
    EXPECT_EQ(m_view.m_nPosX, 2);
}

TEST_F(SliceDialog, PlaneButtonsAndCancel) {
    const unsigned before = BottomLeft();
    Run([&](CDialog& d) {
        Click(d, IDC_SLICE_XZ);
        EXPECT_EQ(m_view.m_nPlane, PLANE_XZ);
        // In the XZ plane the image's height is the depth of 7, and in the YZ plane the image's
        // width is the Y size of 6.
        EXPECT_EQ(m_view.m_nHeight, 7);
        EXPECT_EQ(BottomLeft(), QelVoxel(0, 3, 0));
        Click(d, IDC_SLICE_YZ);
        EXPECT_EQ(m_view.m_nWidth, 6);
        d.ClickButton(IDCANCEL);
    });
    // Cancel restores the XY plane together with its 5 x 6 size and the total height of 6 * zoom.
    EXPECT_EQ(m_view.m_nPlane, PLANE_XY);
    EXPECT_EQ(m_view.m_nWidth, 5);
    EXPECT_EQ(m_view.m_nHeight, 6);
    EXPECT_EQ(m_view.TotalHeight(), 6 * m_view.m_nZoom);
    EXPECT_EQ(BottomLeft(), before);

    Run([&](CDialog& d) {
        Click(d, IDC_SLICE_YZ);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nPlane, PLANE_YZ);
    EXPECT_EQ(BottomLeft(), QelVoxel(2, 0, 0));
}

TEST_F(SliceDialog, TagSpinFirstAppliesTheCurrentTagThenSteps) {
    AddTag(1, 1, 1);
    AddTag(4, 5, 6);
    AddTag(0, 2, 5);
    m_view.m_nCurrentTag = 2;
    Run([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_TAG_NUMBER), "2");
        // Tag numbers start at 1. The first step, even a step down, applies the current tag 2,
        // which is (4, 5, 6), and does not change the tag number.
        Spin(d, IDC_TAG_SPIN, -1);
        EXPECT_EQ(d.GetDlgItemText(IDC_TAG_NUMBER), "2");
        EXPECT_EQ(m_view.m_nPosX, 4);
        EXPECT_EQ(m_view.m_nPosY, 5);
        EXPECT_EQ(m_view.m_nPosZ, 6);
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_Z), "6");
        EXPECT_EQ(BottomLeft(), QelVoxel(0, 0, 6));
        // Three steps up from 2 stop at the last tag, number 3, which is (0, 2, 5), so Z becomes
        // 5.
        Spin(d, IDC_TAG_SPIN, +1, 3);
        EXPECT_EQ(d.GetDlgItemText(IDC_TAG_NUMBER), "3");
        EXPECT_EQ(m_view.m_nPosZ, 5);
        d.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(m_view.m_nPosZ, 3);
    EXPECT_EQ(m_view.m_nCurrentTag, 2);

    // A current tag above the count is clamped: one step up shows 3, one step down shows 2, and OK
    // keeps tag 2 and its X of 4.
    m_view.m_nCurrentTag = 9; // above the count
    Run([&](CDialog& d) {
        Spin(d, IDC_TAG_SPIN, +1);
        EXPECT_EQ(d.GetDlgItemText(IDC_TAG_NUMBER), "3");
        Spin(d, IDC_TAG_SPIN, -1);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nCurrentTag, 2);
    EXPECT_EQ(m_view.m_nPosX, 4);
}

TEST_F(SliceDialog, TagsOutsideTheVolumeKeepTheViewInside) {
    AddTag(-3, 40, 2);
    Run([&](CDialog& d) {
        Spin(d, IDC_TAG_SPIN, +1);
        // The edits show the tag's raw coordinates, but the view clamps them: X -3 becomes 0 and Y
        // 40 becomes 5, the last row of a height of 6.
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_X), "-3");
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_Y), "40");
        EXPECT_EQ(m_view.m_nPosX, 0);
        EXPECT_EQ(m_view.m_nPosY, 5);
        EXPECT_EQ(m_view.m_nPosZ, 2);
        d.ClickButton(IDOK); // refused: Y is outside the volume
        EXPECT_TRUE(d.isVisible());
        d.ClickButton(IDCANCEL);
    });
    // Cancel puts Y back at the starting value of 3.
    EXPECT_EQ(m_view.m_nPosY, 3);
}

TEST_F(SliceDialog, NoTagsTheTagSpinDoesNothing) {
    Run([&](CDialog& d) {
        Spin(d, IDC_TAG_SPIN, +1, 2);
        // With no tags the tag number stays at 1 and no position changes.
        EXPECT_EQ(d.GetDlgItemText(IDC_TAG_NUMBER), "1");
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_X), "2");
        EXPECT_EQ(m_view.m_nPosX, 2);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nCurrentTag, 1);
}

TEST_F(SliceDialog, AnAxisWithoutVoxelsKeepsItsPositionAtZero) {
    ASSERT_TRUE(Open(m_dir.Write("none.qel", QelBytes(SmallHeader(0, 4, 5)))));
    // Handles the events left by the open, so the new 0 x 4 x 5 volume is in place before the
    // dialog reads its range.
    QApplication::processEvents();
    Run([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_X), "0");
        // An axis of size 0 has the range 0..0, so the spin stays at 0 and only the typed 0 passes
        // OK.
        Spin(d, IDC_SLICE_X_SPIN, +1);
        EXPECT_EQ(d.GetDlgItemText(IDC_SLICE_X), "0");
        EXPECT_EQ(m_view.m_nPosX, 0);
        d.SetDlgItemText(IDC_SLICE_X, "1");
        d.ClickButton(IDOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.GetFocusId(), IDC_SLICE_X);
        d.SetDlgItemText(IDC_SLICE_X, "0");
        d.ClickButton(IDOK);
    });
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Enter an integer between 0 and 0.");
    EXPECT_EQ(m_view.m_nPosX, 0);
    // In the YZ plane the slice steps along X, so `OnSliceUp` on the empty X axis keeps it at 0.
    m_view.OnPlaneYZ();
    m_view.OnSliceUp();
    EXPECT_EQ(m_view.m_nPosX, 0);
}
