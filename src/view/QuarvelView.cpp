/*
 * Keeps one plane of the document's volume as an 8-bit indexed bitmap with a row table, header and
 * palette, and paints it zoomed, with slice bars, an origin cross and tag circles on top. OnDraw
 * drives the work: a new volume sets sizes, centre positions and zoom; a plane other than
 * m_nBuiltPlane reallocates the bitmap at the new size; a slice stamp other than m_nFilledSlice
 * recuts the slice. A null m_pBits marks that nothing can be shown, and each such path draws the
 * text "New" instead. Drawing the tags also writes the crop box into the document.
 */
#include "view/QuarvelView.h"

#include "core/CFormat.h"
#include "core/Palette.h"
#include "core/ViewGeometry.h"
#include "document/FatalError.h"
#include "document/QuarvelDoc.h"
#include "view/ImageMemory.h"

#include <cstdlib>

namespace {

constexpr COLORREF kSliceBarColour = RGB(255, 64, 32);
constexpr COLORREF kOriginColour = RGB(32, 255, 64);
constexpr COLORREF kTagColour = RGB(255, 0, 0);
constexpr int kOriginArm = 10;
constexpr RECT kOriginLabel = {0, 0, 130, 30};

} // namespace

// A failure of either allocation goes to ShowFatalError; mouse tracking delivers pointer moves
// with no button held, which the status read-outs need.
CQuarvelView::CQuarvelView(QWidget* parent) : CScrollView(parent) {
    m_pTags = static_cast<TagPoint*>(std::calloc(kMaxTags, sizeof(TagPoint)));
    m_pLut = static_cast<RGBQUAD*>(std::calloc(256, sizeof(RGBQUAD)));
    if (!m_pTags || !m_pLut)
        ShowFatalError("Error, not enough memory");
    viewport()->setMouseTracking(true);
    MapNavigationCommands();
    MapTagCommands();
    MapOutputCommands();
    MapDialogCommands();
}

CQuarvelView::~CQuarvelView() {
    std::free(m_pLut);
    std::free(m_pTags);
    ReleaseImage();
}

CQuarvelDoc* CQuarvelView::GetDocument() const {
    return static_cast<CQuarvelDoc*>(CView::GetDocument());
}

// Uses the view's own sizes, copied from the header by StartNewVolume, not the header itself.
bool CQuarvelView::HasVoxels() const {
    const CQuarvelDoc* doc = GetDocument();
    return doc && !doc->m_bEmpty && doc->GetVolume() && Sizes().HasVoxels();
}

void CQuarvelView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    const CQuarvelDoc* doc = GetDocument();
    if (doc && !doc->m_bEmpty && !doc->m_bNewVolume && m_pBits)
        SetScrollSizes(m_nZoom * m_nWidth, m_nZoom * m_nHeight);
    else
        SetScrollSizes(100, 100);
}

// For example, a 256 by 128 plane image at zoom 2 gives a scroll area of 512 by 256.
void CQuarvelView::SetImageSize() {
    PlaneImageSize(m_nPlane, Sizes(), m_nWidth, m_nHeight);
    SetScrollSizes(m_nZoom * m_nWidth, m_nZoom * m_nHeight);
    ResizeParentToFit(false);
    RepaintParentFrame();
}

// Null pointers and zero bytes mark that no image exists; the screen cache is dropped so that a
// stale picture is not drawn again.
void CQuarvelView::ReleaseImage() {
    std::free(m_pBits);
    std::free(m_ppRows);
    m_pBits = nullptr;
    m_ppRows = nullptr;
    m_nImageBytes = 0;
    m_screenImage.Invalidate();
}

// Releasing first means a failed request leaves both pointers null rather than half an image; each
// row pointer starts one stride after the previous one, inside one block of stride times height
// bytes. A zero width or height requests no memory, yet the header and palette are set in every
// case.
void CQuarvelView::AllocateImage() {
    ReleaseImage();
    const int stride = DibStride(m_nWidth);
    if (m_nWidth > 0 && m_nHeight > 0) {
        const std::size_t bytes = static_cast<std::size_t>(stride) * m_nHeight;
        m_pBits = static_cast<unsigned char*>(ObtainImageMemory(bytes));
        m_ppRows = static_cast<unsigned char**>(ObtainImageMemory(m_nHeight * sizeof(void*)));
        if (!m_pBits || !m_ppRows) {
            ReleaseImage();
        } else {
            m_nImageBytes = static_cast<int>(bytes);
            for (int r = 0; r < m_nHeight; ++r)
                m_ppRows[r] = m_pBits + static_cast<std::size_t>(r) * stride;
        }
    }
    m_bmi.bmiHeader = IndexedDibHeader(m_nWidth, m_nHeight);
    BuildPalette();
}

void CQuarvelView::BuildPalette() {
    if (m_bUseLut)
        CopyColourTable(m_bmi.bmiColors, m_pLut);
    else
        BuildGreyRamp(m_bmi.bmiColors, m_nLevel, m_nContrast, m_bNegative);
}

// The bitmap is rebuilt only when PlaneImageSize succeeds with a size other than the current one;
// m_nFilledSlice takes the stamp even when nothing was cut, so OnDraw does not retry on every
// paint.
void CQuarvelView::FillImage() {
    if (HasVoxels()) {
        int width = m_nWidth;
        int height = m_nHeight;
        if (PlaneImageSize(m_nPlane, Sizes(), width, height) &&
            (width != m_nWidth || height != m_nHeight)) {
            SetImageSize();
            m_nBuiltPlane = m_nPlane;
            AllocateImage();
        }
        if (m_pBits) {
            CutPlane(GetDocument()->GetVolume(), Sizes(), m_nPlane, Position(), m_ppRows, m_nWidth,
                     m_nHeight);
            m_screenImage.Invalidate();
        }
    }
    m_nFilledSlice = m_nSliceStamp;
}

void CQuarvelView::DrawImage(CDC* pDC) {
    pDC->StretchDIBits(0, 0, m_nZoom * m_nWidth, m_nZoom * m_nHeight, 0, 0, m_nWidth, m_nHeight,
                       m_pBits, m_bmi, &m_screenImage);
}

void CQuarvelView::DrawNew(CDC* pDC) {
    pDC->TextOut(0, 0, "New");
}

// Width and height start as the XY plane's X and Y sizes; position and origin go to the centre, so
// 256 by 256 by 100 gives 128, 128, 50, and the stamp matches XY slice 50.
void CQuarvelView::StartNewVolume() {
    CQuarvelDoc* doc = GetDocument();
    const int x = doc->m_header.xSize;
    const int y = doc->m_header.ySize;
    const int z = doc->m_header.zSize;
    m_nSizeX = m_nWidth = x;
    m_nSizeY = m_nHeight = y;
    m_nSizeZ = z;
    m_nZoom = AutomaticZoom(x, y);
    m_nPosX = m_nOriginX = x / 2;
    m_nPosY = m_nOriginY = y / 2;
    m_nPosZ = m_nOriginZ = z / 2;
    m_nSliceStamp = z / 2;
    m_nPlane = PLANE_XY;
    if (!HasVoxels()) {
        // Nothing to show: no bitmap, so the paint draws "New", and the frame keeps its size.
        ReleaseImage();
        doc->m_bNewVolume = FALSE;
        SetScrollSizes(100, 100);
        return;
    }
    // AllocateImage must come before FillImage, which needs the bitmap; since the size already
    // matches, FillImage does not rebuild it.
    AllocateImage();
    FillImage();
    // The flag is cleared before SetImageSize, so a paint that the frame resize brings about finds
    // the volume already started.
    doc->m_bNewVolume = FALSE;
    SetImageSize();
}

void CQuarvelView::OnDraw(CDC* pDC) {
    CQuarvelDoc* doc = GetDocument();
    if (!doc || doc->m_bEmpty) {
        DrawNew(pDC);
        return;
    }
    if (doc->m_bNewVolume)
        StartNewVolume();
    if (!m_pBits) {
        DrawNew(pDC);
        return;
    }
    if (m_bPaletteDirty)
        BuildPalette();
    // SetImageSize comes first because AllocateImage sizes the bitmap from m_nWidth and m_nHeight;
    // a failed allocation falls back to "New".
    if (m_nPlane != m_nBuiltPlane) {
        SetImageSize();
        m_nBuiltPlane = m_nPlane;
        AllocateImage();
        FillImage();
        if (!m_pBits) {
            DrawNew(pDC);
            return;
        }
    }
    if (m_nSliceStamp != m_nFilledSlice)
        FillImage();
    DrawImage(pDC);
    m_nSliceStamp = PlaneSlice(m_nPlane, Position());
    if (m_bSliceBars)
        DrawSliceBars(pDC);
    if (m_bOriginBars)
        DrawOriginCross(pDC);
    DrawTags(pDC);
}

// Plane row v is counted from the bottom, so it lies zoom times (height - 1 - v) from the top,
// plus half a zoomed pixel to reach its centre: zoom 4, height 100 and v 10 give 4 * 89 + 2 = 358.
void CQuarvelView::DrawSliceBars(CDC* pDC) {
    const PlanePoint p = InPlane(m_nPlane, Position());
    const int zoom = m_nZoom;
    CPen pen(PS_DOT, 1, kSliceBarColour);
    const CPen* previous = pDC->SelectObject(&pen);
    pDC->SetBkMode(TRANSPARENT);
    const int y = zoom * (m_nHeight - 1 - p.v) + zoom / 2;
    pDC->MoveTo(0, y);
    pDC->LineTo(zoom * m_nWidth - 1, y);
    const int x = zoom * p.h + zoom / 2;
    pDC->MoveTo(x, 0);
    pDC->LineTo(x, zoom * m_nHeight - 1);
    pDC->SelectObject(previous);
}

// The arms are kOriginArm device pixels whatever the zoom; the label gives the current slice minus
// the origin's, so slice 55 with the origin at 50 prints Origin+5.
void CQuarvelView::DrawOriginCross(CDC* pDC) {
    const Voxel origin = {m_nOriginX, m_nOriginY, m_nOriginZ};
    const PlanePoint o = InPlane(m_nPlane, origin);
    const int zoom = m_nZoom;
    CPen pen(PS_SOLID, 1, kOriginColour);
    const CPen* previous = pDC->SelectObject(&pen);
    pDC->SetBkMode(TRANSPARENT);
    const int cx = zoom * o.h + zoom / 2;
    const int cy = zoom * (m_nHeight - 1 - o.v) + zoom / 2;
    pDC->MoveTo(cx - kOriginArm, cy);
    pDC->LineTo(cx + kOriginArm, cy);
    pDC->MoveTo(cx, cy - kOriginArm);
    pDC->LineTo(cx, cy + kOriginArm);
    pDC->SetTextColor(kOriginColour);
    const int offset = PlaneSlice(m_nPlane, Position()) - PlaneSlice(m_nPlane, origin);
    pDC->DrawText(FormatC("Origin%+d", offset), kOriginLabel);
    pDC->SelectObject(previous);
}

void CQuarvelView::DrawTags(CDC* pDC) {
    CQuarvelDoc* doc = GetDocument();
    CPen pen(PS_SOLID, 1, kTagColour);
    const CBrush brush = m_bTagMode ? CBrush(kTagColour) : CBrush::Hollow();
    const CPen* previousPen = pDC->SelectObject(&pen);
    const CBrush* previousBrush = pDC->SelectObject(&brush);
    pDC->SetBkMode(TRANSPARENT);
    // The document's crop box is on only with two or more tags in tag mode; the bounds change only
    // when TagBounds succeeds, otherwise the previous ones stay.
    doc->m_bCropBox = m_nTags > 1 && m_bTagMode;
    CropBounds bounds = {};
    if (TagBounds(m_pTags, m_nTags, Sizes(), bounds)) {
        doc->m_cropXMin = bounds.xMin;
        doc->m_cropXMax = bounds.xMax;
        doc->m_cropYMin = bounds.yMin;
        doc->m_cropYMax = bounds.yMax;
        doc->m_cropZMin = bounds.zMin;
        doc->m_cropZMax = bounds.zMax;
    }
    const int slice = PlaneSlice(m_nPlane, Position());
    // In 64 bits: a sphere file's radius may be as large as an int holds.
    const int64_t zoom = m_nZoom;
    for (int i = 0; i < m_nTags; ++i) {
        const Voxel tag = {m_pTags[i].x, m_pTags[i].y, m_pTags[i].z};
        const int64_t r = SliceCircleRadius(m_nTagRadius, PlaneSlice(m_nPlane, tag) - slice);
        // A negative radius leaves this tag without a circle on this slice.
        if (r < 0)
            continue;
        const PlanePoint t = InPlane(m_nPlane, tag);
        const int64_t h = t.h;
        const int64_t v = int64_t{m_nHeight} - t.v;
        // The box spans r on either side, zoomed: zoom 2, h 40 and r 3 give 74 to 86 across; the
        // vertical uses height minus v, without the half-pixel shift of the bars.
        pDC->Ellipse(zoom * (h - r), zoom * (v - r), zoom * (h + r), zoom * (v + r));
    }
    pDC->SelectObject(previousBrush);
    pDC->SelectObject(previousPen);
}
