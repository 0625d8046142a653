/*
 * Clicks the view's viewport and checks several mouse behaviours. A left click moves the position
 * within the shown plane, and a right click sets the origin and turns on its cross. In tag mode, a
 * left click appends a tag and a right click removes one. Tag menu commands change only their own
 * members. The fixture helpers write tags straight into m_pTags and read position, origin and tags
 * back as Voxel values.
 */
#include "ViewFixture.h"

#include "platform/CmdTarget.h"
#include "resources/Resource.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

class Clicks : public ViewFixture {
protected:
    void Click(Qt::MouseButton button, int x, int y) {
        QTest::mouseClick(m_view.viewport(), button, {}, QPoint(x, y));
    }
    void AddTag(int x, int y, int z) {
        // Appends at index m_nTags and then counts it. Coordinates are narrowed to int16_t, as the
        // table stores them.
        m_view.m_pTags[m_view.m_nTags++] = {static_cast<int16_t>(x), static_cast<int16_t>(y),
                                            static_cast<int16_t>(z)};
    }
    Voxel Tag(int i) const {
        return {m_view.m_pTags[i].x, m_view.m_pTags[i].y, m_view.m_pTags[i].z};
    }
    Voxel Position() const { return {m_view.m_nPosX, m_view.m_nPosY, m_view.m_nPosZ}; }
    Voxel Origin() const { return {m_view.m_nOriginX, m_view.m_nOriginY, m_view.m_nOriginZ}; }
};

} // namespace

TEST_F(Clicks, LeftClickMovesTheInPlanePositionAndRepaintsAtOnce) {
    LoadPattern(30, 40, 10); // zoom 6, image 180 x 240, position (15, 20, 5)
    m_view.resize(200, 150); // the load fitted the window to the image
    QApplication::processEvents();
    // With the window shorter than the 240-pixel image, scrolling 30 pixels makes viewport y 0
    // land on image y 30.
    m_view.verticalScrollBar()->setValue(30);
    ASSERT_EQ(m_view.GetScrollPosition().y, 30);
    Click(Qt::LeftButton, 7, 0); // image point (7, 30): column 1, row 39 - 5
    // The click paints before returning, so no invalid area is left.
    EXPECT_FALSE(m_view.HasInvalidArea());
    EXPECT_EQ(Position(), (Voxel{1, 34, 5}));
    // The dotted vertical bar now runs through column 1, no longer through column 15.
    const QImage image = Render();
    // Counts pixels of bar colour in rows 20 to 139 of image column x. Voxel column c is pixels 6c
    // to 6c + 5, so its bar is checked at 6c + 3.
    const auto barPixels = [&image](int x) {
        int n = 0;
        for (int y = 20; y < 140; ++y)
            n += Pixel(image, x, y) == kBarRgb;
        return n;
    };
    EXPECT_GT(barPixels(6 * 1 + 3), 40);
    EXPECT_EQ(barPixels(6 * 15 + 3), 0);
}

// At zoom 6, the click (13, 1) is h 2 and top row 0, which is the highest v: 11 for Y size 12, 13
// for Z size 14. The axis outside the plane keeps its 5, 6 or 7.
TEST_F(Clicks, TheSliceShownStaysInEveryPlane) {
    LoadPattern(10, 12, 14); // zoom 6
    const struct {
        void (CQuarvelView::*plane)();
        Voxel expected;
    } cases[] = {
        {&CQuarvelView::OnPlaneXY, {2, 11, 7}}, // (h, v, z)
        {&CQuarvelView::OnPlaneXZ, {2, 6, 13}}, // (h, y, v)
        {&CQuarvelView::OnPlaneYZ, {5, 2, 13}}, // (x, h, v)
    };
    for (const auto& c : cases) {
        m_view.m_nPosX = 5;
        m_view.m_nPosY = 6;
        m_view.m_nPosZ = 7;
        (m_view.*c.plane)();
        Click(Qt::LeftButton, 13, 1);
        EXPECT_EQ(Position(), c.expected) << m_view.m_nPlane;
    }
}

// Points past the 60 by 60 image are clamped. (150, 140) gives h 9 and v 0 at the bottom, with z
// from the position's 5.
TEST_F(Clicks, ClicksBesideTheImageLandOnItsEdge) {
    LoadPattern(10, 10, 10); // image 60 x 60 in the larger window
    Click(Qt::LeftButton, 150, 140);
    EXPECT_EQ(Position(), (Voxel{9, 0, 5}));
    Click(Qt::RightButton, 0, 140);
    EXPECT_EQ(Origin(), (Voxel{0, 0, 5}));
}

// In the YZ plane the origin takes x from the position (3). The second click at (25, 7) is h 25 /
// 6 = 4 and row 1, so v = 13 - 1 = 12. Right clicks leave the position alone.
TEST_F(Clicks, RightClickPutsTheOriginThereAndShowsTheCross) {
    LoadPattern(10, 12, 14);
    m_view.OnPlaneYZ();
    m_view.m_nPosX = 3;
    ASSERT_FALSE(m_view.m_bOriginBars);
    Click(Qt::RightButton, 13, 1); // (x, h 2, v 13)
    EXPECT_EQ(Origin(), (Voxel{3, 2, 13}));
    EXPECT_TRUE(m_view.m_bOriginBars);
    EXPECT_FALSE(m_view.HasInvalidArea());
    Click(Qt::RightButton, 25, 7);
    EXPECT_EQ(Origin(), (Voxel{3, 4, 12}));
    EXPECT_TRUE(m_view.m_bOriginBars);
    EXPECT_EQ(Position(), (Voxel{3, 6, 7}));
}

// Without a volume, clicks change nothing in either mode. With m_bNewVolume set, the handlers
// called directly neither add tags nor invalidate.
TEST_F(Clicks, ClicksWithoutAShownVolumeChangeNothing) {
    for (BOOL tagMode : {FALSE, TRUE}) {
        m_view.m_bTagMode = tagMode;
        Click(Qt::LeftButton, 10, 10);
        Click(Qt::RightButton, 10, 10);
        EXPECT_EQ(m_view.m_nTags, 0);
        EXPECT_EQ(Position(), (Voxel{0, 0, 0}));
        EXPECT_EQ(Origin(), (Voxel{0, 0, 0}));
        EXPECT_FALSE(m_view.m_bOriginBars);
    }
    LoadPattern(10, 10, 10);
    m_doc.m_bNewVolume = TRUE; // loaded, not drawn yet
    m_view.OnLButtonDown(0, {0, 0});
    m_view.OnRButtonDown(0, {0, 0});
    EXPECT_EQ(m_view.m_nTags, 0);
    EXPECT_FALSE(m_view.HasInvalidArea());
}

// Each tag-mode left click appends the clicked voxel, (2, 9, 5) for (13, 1), and makes it current
// without moving the position. With the table at kMaxTags the click adds nothing and does not
// repaint.
TEST_F(Clicks, LeftClickInTagModeAppendsUntilTheTableIsFull) {
    LoadPattern(10, 10, 10);
    m_view.m_bTagMode = TRUE;
    Click(Qt::LeftButton, 13, 1);
    Click(Qt::LeftButton, 13, 1); // equal tags stand side by side
    ASSERT_EQ(m_view.m_nTags, 2);
    EXPECT_EQ(Tag(1), (Voxel{2, 9, 5}));
    EXPECT_EQ(Position(), (Voxel{5, 5, 5}));
    EXPECT_EQ(m_view.m_nCurrentTag, 1);
    m_view.m_nTags = CQuarvelView::kMaxTags;
    Click(Qt::LeftButton, 0, 0);
    EXPECT_EQ(m_view.m_nTags, CQuarvelView::kMaxTags);
    EXPECT_FALSE(m_view.HasInvalidArea());
}

// A right click removes the first tag in table order whose distance is below the radius. (13, 13,
// 12) is sqrt(9 + 9 + 4) away. The two later clicks remove (10, 11, 10) and then (13, 13, 12).
// With radius 1, the two equal (10, 10, 10) tags go one per click. The (10, 10, 11) tag, exactly 1
// away, survives the third click.
TEST_F(Clicks, RightClickInTagModeRemovesTheFirstTagInsideTheRadius) {
    LoadPattern(20, 20, 20); // zoom 6
    m_view.m_bTagMode = TRUE;
    // The click at image point (60, 54) is the voxel (10, 10, 10).
    AddTag(13, 14, 10); // exactly 5 away: stays
    AddTag(14, 10, 10); // 4 away: the first inside
    AddTag(10, 11, 10); // 1 away
    AddTag(13, 13, 12); // about 4.69 away
    Click(Qt::RightButton, 60, 54);
    ASSERT_EQ(m_view.m_nTags, 3);
    EXPECT_EQ(Tag(0), (Voxel{13, 14, 10}));
    EXPECT_EQ(Tag(1), (Voxel{10, 11, 10}));
    EXPECT_EQ(Tag(2), (Voxel{13, 13, 12}));
    Click(Qt::RightButton, 60, 54);
    Click(Qt::RightButton, 60, 54);
    ASSERT_EQ(m_view.m_nTags, 1);
    EXPECT_EQ(Tag(0), (Voxel{13, 14, 10}));
    m_view.m_nTagRadius = 1;
    AddTag(10, 10, 10);
    AddTag(10, 10, 10);
    AddTag(10, 10, 11);
    Click(Qt::RightButton, 60, 54);
    Click(Qt::RightButton, 60, 54);
    Click(Qt::RightButton, 60, 54);
    ASSERT_EQ(m_view.m_nTags, 2);
    EXPECT_EQ(Tag(1), (Voxel{10, 10, 11}));
    EXPECT_FALSE(m_view.HasInvalidArea());
}

// The click is (0, 9, 5). Each squared difference is near 32768 squared, about 1.07e9, and three
// of them sum to about 3.2e9. That is more than a 32-bit int holds, yet neither tag is within 30,
// so both stay.
TEST_F(Clicks, FarTagsFromFilesDoNotOverflowTheDistance) {
    LoadPattern(10, 10, 10);
    m_view.m_bTagMode = TRUE;
    m_view.m_nTagRadius = 30;
    AddTag(-32768, -32768, -32768);
    AddTag(32767, 32767, 32767);
    Click(Qt::RightButton, 0, 0);
    EXPECT_EQ(m_view.m_nTags, 2);
}

// Each command runs from the same starting state, both before and after a load. It must only
// invalidate. Clear empties the table and sets the current tag to 1. Toggle turns the set mode
// off.
TEST_F(Clicks, TagMenuCommandsChangeTheirOwnMembersAndOnlyInvalidate) {
    struct Case {
        UINT id;
        int radius, tags, currentTag;
        BOOL mode;
    };
    const Case cases[] = {
        {ID_RADIUS_1, 1, 3, 2, TRUE},
        {ID_RADIUS_2, 2, 3, 2, TRUE},
        {ID_RADIUS_3, 3, 3, 2, TRUE},
        {ID_RADIUS_4, 4, 3, 2, TRUE},
        {ID_RADIUS_5, 5, 3, 2, TRUE},
        {ID_RADIUS_6, 6, 3, 2, TRUE},
        {ID_RADIUS_7, 7, 3, 2, TRUE},
        {ID_RADIUS_8, 8, 3, 2, TRUE},
        {ID_RADIUS_9, 9, 3, 2, TRUE},
        {ID_RADIUS_10, 10, 3, 2, TRUE},
        {ID_RADIUS_15, 15, 3, 2, TRUE},
        {ID_RADIUS_20, 20, 3, 2, TRUE},
        {ID_RADIUS_30, 30, 3, 2, TRUE},
        {ID_TAG_CLEAR, 12, 0, 1, TRUE},
        {ID_TAG_ENABLE, 12, 3, 2, TRUE},
        {ID_TAG_DISABLE, 12, 3, 2, FALSE},
        {ID_TOGGLE_TAG_ENABLE, 12, 3, 2, FALSE},
    };
    for (bool loaded : {false, true}) {
        if (loaded)
            LoadPattern(10, 10, 10);
        for (const Case& c : cases) {
            // Pending paints are handled first so that the previous case's invalidation does not
            // carry into this one.
            QApplication::processEvents();
            m_view.m_nTagRadius = 12;
            m_view.m_nTags = 3;
            m_view.m_nCurrentTag = 2;
            m_view.m_bTagMode = TRUE;
            ASSERT_FALSE(m_view.HasInvalidArea());
            ASSERT_TRUE(m_view.OnCmdMsg(c.id)) << c.id;
            EXPECT_TRUE(m_view.HasInvalidArea()) << c.id;
            EXPECT_EQ(m_view.m_nTagRadius, c.radius) << c.id;
            EXPECT_EQ(m_view.m_nTags, c.tags) << c.id;
            EXPECT_EQ(m_view.m_nCurrentTag, c.currentTag) << c.id;
            EXPECT_EQ(m_view.m_bTagMode, c.mode) << c.id;
        }
    }
}

// The first toggle switches tag mode on, so the update handler checks it. Enable keeps the mode
// on, and the next toggle clears the check.
TEST_F(Clicks, ToggleFlipsTagModeAndItsCheckMark) {
    CCmdUI ui(ID_TOGGLE_TAG_ENABLE);
    m_view.OnToggleTagEnable();
    m_view.OnUpdateToggleTagEnable(&ui);
    EXPECT_EQ(ui.m_nCheck, 1);
    m_view.OnTagEnable();
    EXPECT_TRUE(m_view.m_bTagMode);
    m_view.OnToggleTagEnable();
    m_view.OnUpdateToggleTagEnable(&ui);
    EXPECT_EQ(ui.m_nCheck, 0);
}
