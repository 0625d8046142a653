// The slice view: one plane of the volume as an 8-bit image with its overlays.
#pragma once

#include "core/Dib.h"
#include "core/PlaneCut.h"
#include "core/TagPoint.h"
#include "platform/CmdTarget.h"
#include "platform/DC.h"
#include "platform/Print.h"
#include "platform/ScrollView.h"

#include <string>

class CQuarvelDoc;

class CQuarvelView : public CScrollView, public CCmdTarget, public CPrintable {
    Q_OBJECT
public:
    static constexpr int kMaxTags = 20000;

    explicit CQuarvelView(QWidget* parent = nullptr);
    ~CQuarvelView() override;
    CQuarvelView(const CQuarvelView&) = delete;
    CQuarvelView& operator=(const CQuarvelView&) = delete;

    CQuarvelDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // The current plane's image size, the scroll sizes of the zoomed image and the frame
    // fitted around it.
    void SetImageSize();
    // A cleared bitmap of the current image size, its header and its palette.
    void AllocateImage();
    void BuildPalette();
    // Cuts the current plane's slice into the bitmap (rebuilt first when it does not fit).
    void FillImage();
    // The whole bitmap zoomed at logical (0, 0).
    void DrawImage(CDC* pDC);

    // Navigation: slice steps stop silently at the ends of the slice axis; every command but
    // the averaging toggle repaints at once.
    void OnSliceUp();
    void OnSliceDown();
    void OnPlaneXY();
    void OnPlaneXZ();
    void OnPlaneYZ();
    void OnSliceBars();
    void OnViewSliceBars();
    void OnOriginBars();
    void OnViewOrigin();
    void OnVoxelAverage();
    void OnScaleOffset();
    void OnUpdateVoxelAverage(CCmdUI* pCmdUI);
    void OnUpdateToggleTagEnable(CCmdUI* pCmdUI);
    void OnUpdateOriginBars(CCmdUI* pCmdUI);
    void OnUpdateSliceBars(CCmdUI* pCmdUI);
    void OnUpdateViewOrigin(CCmdUI* pCmdUI);
    void OnUpdateViewSliceBars(CCmdUI* pCmdUI);
    void OnUpdatePlaneXY(CCmdUI* pCmdUI);
    void OnUpdatePlaneXZ(CCmdUI* pCmdUI);
    void OnUpdatePlaneYZ(CCmdUI* pCmdUI);

    // Pointer read-outs: panes 0 to 4 of the main frame's status bar.
    void OnMouseMove(UINT nFlags, POINT point);
    // Steps one slice whatever the distance and the keys held, then reads out at the last
    // pointer position; never scrolls. A sideways wheel without Alt only scrolls sideways.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, POINT point);
    void SetStatusPane(int pane, const std::string& text);

    // Output of the current plane as its bitmap stands, one pixel a voxel, no overlays: every
    // slice as a numbered bitmap file, the clipboard picture, the printed page scaled to fit.
    void MapOutputCommands();
    void OnExportBitmaps();
    void OnEditCopy();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnPrint(CDC* pDC) override;
    // Dialogs: contrast, brightness and palette (live, Cancel restores), slice and plane
    // (live, Cancel restores), zoom (read back on OK).
    void OnContrastBrightness();
    void OnToolContrast();
    void OnSlice();
    void OnZoom();
    void MapDialogCommands();

    int m_nImageBytes = 0;
    BOOL m_bSliceBars = TRUE;
    BOOL m_bOriginBars = FALSE;
    int m_nSliceStamp = 0;
    int m_nBuiltPlane = PLANE_XY;
    int m_nPlane = PLANE_XY;
    int m_nSizeX = 0;
    int m_nSizeY = 0;
    int m_nFilledSlice = 0;
    int m_nSizeZ = 0;
    BITMAPINFO256 m_bmi = {};
    unsigned char** m_ppRows = nullptr;
    unsigned char* m_pBits = nullptr;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    int m_nOriginZ = 0;
    int m_nPosX = 0;
    int m_nPosY = 0;
    int m_nPosZ = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nZoom = 1;
    int m_nLevel = 128;
    int m_nContrast = 0;
    BOOL m_bPaletteDirty = FALSE;
    bool m_bAverage27 = false;
    bool m_bUseStoredPoint = false;
    POINT m_ptLastMouse = {0, 0};
    RGBQUAD* m_pLut = nullptr;
    BOOL m_bUseLut = FALSE;
    TagPoint* m_pTags = nullptr;
    BOOL m_bTagMode = FALSE;
    int m_nTags = 0;
    int m_nTagRadius = 5;
    int m_nCurrentTag = 1;
    BOOL m_bNegative = FALSE;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // The steps of a paint.
    void StartNewVolume();
    void DrawNew(CDC* pDC);
    void DrawSliceBars(CDC* pDC);
    void DrawOriginCross(CDC* pDC);
    void DrawTags(CDC* pDC);

private:
    // The command map of the navigation commands and their check marks.
    void MapNavigationCommands();
    // The current plane's slice position and its last slice.
    int* SlicePosition();
    int LastSlice() const;
    // Invalidates the whole client area and paints it before returning.
    void RepaintNow(BOOL erase);
    void SelectPlane(int plane);
    void FlipAndRepaint(BOOL& setting);

    // True while the document holds a volume that has voxels.
    bool HasVoxels() const;
    void ReleaseImage();
    VolumeSize Sizes() const { return {m_nSizeX, m_nSizeY, m_nSizeZ}; }
    Voxel Position() const { return {m_nPosX, m_nPosY, m_nPosZ}; }

    CDibCache m_screenImage;
    // The latest pointer position not read out yet, and whether its read-out is queued.
    POINT m_ptPendingMouse = {0, 0};
    bool m_bReadoutQueued = false;

    // Clicks and tag editing: clicks move the position or the origin, or add and remove tags
    // in tag mode, and repaint at once; the Tag menu's commands only invalidate. Tag and
    // sphere files replace the tag list; Tag Save writes it.
public:
    void OnLButtonDown(UINT nFlags, POINT point);
    void OnRButtonDown(UINT nFlags, POINT point);
    void OnTagRadius1();
    void OnTagRadius2();
    void OnTagRadius3();
    void OnTagRadius4();
    void OnTagRadius5();
    void OnTagRadius6();
    void OnTagRadius7();
    void OnTagRadius8();
    void OnTagRadius9();
    void OnTagRadius10();
    void OnTagRadius15();
    void OnTagRadius20();
    void OnTagRadius30();
    void OnTagClear();
    void OnTagEnable();
    void OnTagDisable();
    void OnToggleTagEnable();
    void OnTagLoad();
    void OnTagSave();
    void OnTagSphere();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void MapTagCommands();
    // The voxel under a client point, limited to the volume; false while no volume is shown.
    bool ClickedVoxel(POINT point, Voxel& voxel) const;
    void SetTagRadius(int radius);
    // Replaces the tag list with a tag file's or, with spheres, a sphere file's tags.
    void LoadTagList(bool spheres);
};
