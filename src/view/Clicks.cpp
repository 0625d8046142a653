// The view's mouse buttons and the Tag menu's editing commands.
#include "core/ReadoutBox.h"
#include "core/ReadoutGeometry.h"
#include "document/QuarvelDoc.h"
#include "resources/Resource.h"
#include "view/QuarvelView.h"

#include <QMouseEvent>
#include <cmath>
#include <cstdint>
#include <cstring>

// Binds each Tag-menu command to its handler from one table; the radius commands need an entry
// each because their ids do not follow their radii.
void CQuarvelView::MapTagCommands() {
    const struct {
        UINT id;
        void (CQuarvelView::*handler)();
    } commands[] = {
        {ID_RADIUS_1, &CQuarvelView::OnTagRadius1},
        {ID_RADIUS_2, &CQuarvelView::OnTagRadius2},
        {ID_RADIUS_3, &CQuarvelView::OnTagRadius3},
        {ID_RADIUS_4, &CQuarvelView::OnTagRadius4},
        {ID_RADIUS_5, &CQuarvelView::OnTagRadius5},
        {ID_RADIUS_6, &CQuarvelView::OnTagRadius6},
        {ID_RADIUS_7, &CQuarvelView::OnTagRadius7},
        {ID_RADIUS_8, &CQuarvelView::OnTagRadius8},
        {ID_RADIUS_9, &CQuarvelView::OnTagRadius9},
        {ID_RADIUS_10, &CQuarvelView::OnTagRadius10},
        {ID_RADIUS_15, &CQuarvelView::OnTagRadius15},
        {ID_RADIUS_20, &CQuarvelView::OnTagRadius20},
        {ID_RADIUS_30, &CQuarvelView::OnTagRadius30},
        {ID_TAG_CLEAR, &CQuarvelView::OnTagClear},
        {ID_TAG_ENABLE, &CQuarvelView::OnTagEnable},
        {ID_TAG_DISABLE, &CQuarvelView::OnTagDisable},
        {ID_TOGGLE_TAG_ENABLE, &CQuarvelView::OnToggleTagEnable},
        {ID_TAG_LOAD, &CQuarvelView::OnTagLoad},
        {ID_TAG_SAVE, &CQuarvelView::OnTagSave},
        {ID_TAG_SPHERE, &CQuarvelView::OnTagSphere},
    };
    for (const auto& command : commands)
        OnCommand(command.id, command.handler);
}

// Returns false, leaving voxel untouched, with no document, an empty one, one flagged as a new
// volume, or a size without voxels; otherwise the point and the scroll offset go through
// VoxelUnderPoint for the current plane, zoom and height, then ClampToVolume with the volume's
// size.
bool CQuarvelView::ClickedVoxel(POINT point, Voxel& voxel) const {
    const CQuarvelDoc* doc = GetDocument();
    if (!doc || doc->m_bEmpty || doc->m_bNewVolume)
        return false;
    const ScanHeader& h = doc->m_header;
    const VolumeSize size{h.xSize, h.ySize, h.zSize};
    if (!size.HasVoxels())
        return false;
    const POINT scroll = GetScrollPosition();
    const PlaneView plane{m_nPlane, m_nZoom, m_nHeight, Position()};
    voxel = ClampToVolume(VoxelUnderPoint(point.x, point.y, scroll.x, scroll.y, plane), size);
    return true;
}

void CQuarvelView::OnLButtonDown(UINT, POINT point) {
    Voxel v{};
    if (!ClickedVoxel(point, v))
        return;
    if (m_bTagMode) {
        // At kMaxTags the click adds nothing; the coordinates are narrowed to int16_t and stored
        // at index m_nTags before the count grows.
        if (m_nTags < kMaxTags)
            m_pTags[m_nTags++] = {static_cast<int16_t>(v.x), static_cast<int16_t>(v.y),
                                  static_cast<int16_t>(v.z)};
    } else {
        // Outside tag mode only the two positions lying in the shown plane move, e.g. on XZ a
        // click sets x and z and leaves y; XY and any other value take the default branch.
        switch (m_nPlane) {
        case PLANE_XZ:
            m_nPosX = v.x;
            m_nPosZ = v.z;
            break;
        case PLANE_YZ:
            m_nPosY = v.y;
            m_nPosZ = v.z;
            break;
        default:
            m_nPosX = v.x;
            m_nPosY = v.y;
            break;
        }
    }
    RepaintNow(TRUE);
}

void CQuarvelView::OnRButtonDown(UINT, POINT point) {
    Voxel v{};
    if (!ClickedVoxel(point, v))
        return;
    // Outside tag mode a right click puts the origin at the voxel and turns the origin bars on.
    if (!m_bTagMode) {
        m_nOriginX = v.x;
        m_nOriginY = v.y;
        m_nOriginZ = v.z;
        m_bOriginBars = TRUE;
    } else {
        // The first tag closer than the radius goes, not the nearest one.
        const float radius = static_cast<float>(m_nTagRadius);
        // Squares are taken in int64_t. With radius 3, a tag at (10, 10, 10) and a click at (12,
        // 11, 10) are sqrt(5), about 2.24, apart, so that tag goes and memmove slides later tags
        // down one, keeping their order; a tag exactly 3 away stays, since the test is strict.
        for (int i = 0; i < m_nTags; ++i) {
            const int64_t dx = m_pTags[i].x - v.x;
            const int64_t dy = m_pTags[i].y - v.y;
            const int64_t dz = m_pTags[i].z - v.z;
            if (std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz)) < radius) {
                std::memmove(m_pTags + i, m_pTags + i + 1, (m_nTags - i - 1) * sizeof(TagPoint));
                --m_nTags;
                break;
            }
        }
    }
    RepaintNow(TRUE);
}

void CQuarvelView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(0, {p.x(), p.y()});
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(0, {p.x(), p.y()});
    // The base class sees every press after either handler, including buttons other than left and
    // right.
    CScrollView::mousePressEvent(event);
}

// Changes only the radius and schedules a repaint; tags already placed are left as they are.
void CQuarvelView::SetTagRadius(int radius) {
    m_nTagRadius = radius;
    Invalidate(TRUE);
}

void CQuarvelView::OnTagRadius1() {
    SetTagRadius(1);
}
void CQuarvelView::OnTagRadius2() {
    SetTagRadius(2);
}
void CQuarvelView::OnTagRadius3() {
    SetTagRadius(3);
}
void CQuarvelView::OnTagRadius4() {
    SetTagRadius(4);
}
void CQuarvelView::OnTagRadius5() {
    SetTagRadius(5);
}
void CQuarvelView::OnTagRadius6() {
    SetTagRadius(6);
}
void CQuarvelView::OnTagRadius7() {
    SetTagRadius(7);
}
void CQuarvelView::OnTagRadius8() {
    SetTagRadius(8);
}
void CQuarvelView::OnTagRadius9() {
    SetTagRadius(9);
}
void CQuarvelView::OnTagRadius10() {
    SetTagRadius(10);
}
void CQuarvelView::OnTagRadius15() {
    SetTagRadius(15);
}
void CQuarvelView::OnTagRadius20() {
    SetTagRadius(20);
}
void CQuarvelView::OnTagRadius30() {
    SetTagRadius(30);
}

void CQuarvelView::OnTagClear() {
    // Dropping the count is enough, since the handlers here read only entries below m_nTags.
    m_nTags = 0;
    m_nCurrentTag = 1;
    Invalidate(TRUE);
}

void CQuarvelView::OnTagEnable() {
    m_bTagMode = TRUE;
    Invalidate(TRUE);
}

void CQuarvelView::OnTagDisable() {
    m_bTagMode = FALSE;
    Invalidate(TRUE);
}

void CQuarvelView::OnToggleTagEnable() {
    m_bTagMode = m_bTagMode ? FALSE : TRUE;
    Invalidate(TRUE);
}
