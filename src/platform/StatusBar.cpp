/*
 * Draws a row of fixed-width panes and keeps their texts, which callers address by an index found
 * from a command identifier. SetIndicators builds the pane list, loading each pane's prototype
 * string as its first text and measuring its width. GetItemRect derives every pane's rectangle
 * from those widths, and both paintEvent and SetPaneText's partial repaint use it, so the area
 * drawn and the area invalidated are the same.
 */
#include "platform/StatusBar.h"

#include "platform/AfxRes.h"
#include "platform/FrameWnd.h"
#include "platform/Narrow.h"
#include "platform/ResourceTables.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <qdrawutil.h>

namespace {
// Pixels around the panes: bar edge, pane edge and text padding, gap between panes.
constexpr int kBarMargin = 2;
constexpr int kPaneEdge = 1;
constexpr int kTextPad = 2;
constexpr int kGap = 2;

// Zero when there is no primary screen, which makes the separator pane zero wide.
int ScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}
} // namespace

CStatusBar::CStatusBar() {
    setSizeGripEnabled(false);
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CFrameWnd* parent, UINT id) {
    parent->setStatusBar(this);
    parent->AddControlBar(id, this);
    show();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    std::vector<Pane> panes;
    const QFontMetrics metrics(font());
    // Panes are built in a local list and swapped in only at the end, so a missing string returns
    // FALSE and leaves the bar's earlier panes as they were.
    for (int i = 0; i < count; ++i) {
        Pane pane{ids[i], 0, {}};
        if (ids[i] == ID_SEPARATOR) {
            pane.width = ScreenWidth() / 4;
        } else {
            if (!platform::LoadString(ids[i], pane.text))
                return FALSE;
            pane.width = metrics.horizontalAdvance(ToQt(pane.text));
        }
        panes.push_back(pane);
    }
    m_panes = std::move(panes);
    updateGeometry();
    update();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

std::string CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[index].text : std::string();
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text, BOOL update) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    Pane& pane = m_panes[index];
    // Unchanged text returns TRUE without repainting.
    if (pane.text == text)
        return TRUE;
    pane.text = text;
    // With update set, only this pane is repainted at once; otherwise its repaint is just
    // scheduled.
    if (update)
        repaint(GetItemRect(index));
    else
        this->update(GetItemRect(index));
    return TRUE;
}

int CStatusBar::GetPaneWidth(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[index].width : 0;
}

QRect CStatusBar::GetItemRect(int index) const {
    if (index < 0 || index >= GetCount())
        return {};
    int x = kBarMargin;
    // Each earlier pane takes its width plus 6 plus kGap. With widths 50 and 80, pane 1 starts at
    // 2 + 56 + 2 = 60 and is 86 wide.
    for (int i = 0; i < index; ++i)
        x += m_panes[i].width + 2 * (kPaneEdge + kTextPad) + kGap;
    return QRect(x, kBarMargin, m_panes[index].width + 2 * (kPaneEdge + kTextPad),
                 height() - 2 * kBarMargin);
}

QSize CStatusBar::sizeHint() const {
    int width = kBarMargin;
    for (const Pane& pane : m_panes)
        width += pane.width + 2 * (kPaneEdge + kTextPad) + kGap;
    // The height is the font's line height plus 8: bar margin, pane edge and one more pixel on
    // each side.
    return {width, fontMetrics().height() + 2 * (kBarMargin + kPaneEdge + 1)};
}

QSize CStatusBar::minimumSizeHint() const {
    // A zero width lets the frame make the bar narrower than its panes, which are then cut off at
    // the right.
    return {0, sizeHint().height()};
}

void CStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < GetCount(); ++i) {
        const QRect r = GetItemRect(i);
        // A sunken one-pixel frame. The text sits inside it, inset by edge and padding
        // horizontally and by the edge only vertically.
        qDrawShadePanel(&painter, r, palette(), true, kPaneEdge);
        const QRect text =
            r.adjusted(kPaneEdge + kTextPad, kPaneEdge, -(kPaneEdge + kTextPad), -kPaneEdge);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         ToQt(m_panes[i].text));
    }
}
