/*
 * Turns Qt slider and button input into the scroll codes and notifications a dialog expects,
 * sending each through the control's ControlSink. The slider reports TB_THUMBTRACK only while
 * m_bCaptured is set, by a mouse press or by DragTo, and ReleaseCapture clears the flag before
 * reporting TB_ENDTRACK and NM_RELEASEDCAPTURE. The spin control keeps its own position and range,
 * apart from any widget. Before each step it reads the buddy edit and asks the sink through
 * UDN_DELTAPOS, then clamps the result and writes it back.
 */
#include "platform/DialogControls.h"

#include "core/CFormat.h"
#include "platform/Narrow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

CSliderCtrl::CSliderCtrl(int id, bool ticks, platform::ControlSink sink, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_id(id), m_sink(std::move(sink)) {
    setSingleStep(1);
    if (ticks) {
        setTickPosition(QSlider::TicksBothSides);
        setTickInterval(1);
    }
    // valueChanged also fires for SetPos and for key presses; only while the capture flag is set
    // does a change count as thumb tracking.
    connect(this, &QSlider::valueChanged, this, [this] {
        if (m_bCaptured)
            Scroll(TB_THUMBTRACK);
    });
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
    setRange(minimum, maximum);
    if (redraw)
        update();
}

void CSliderCtrl::SetPos(int position) {
    setValue(position);
}

void CSliderCtrl::DragTo(int position) {
    // The flag is set before setValue, so the move reports TB_THUMBTRACK when the value really
    // changes. ReleaseCapture then reports TB_ENDTRACK and NM_RELEASEDCAPTURE, as a real drag
    // would.
    m_bCaptured = true;
    setValue(position);
    ReleaseCapture();
}

void CSliderCtrl::Scroll(UINT code) {
    if (m_sink.scroll)
        m_sink.scroll(m_id, code, value());
}

void CSliderCtrl::ReleaseCapture() {
    // The flag is cleared before reporting, so a change the sink makes in response, such as a
    // SetPos, is not reported as thumb tracking.
    m_bCaptured = false;
    Scroll(TB_ENDTRACK);
    // The header lives on the stack, so the sink can use it only during the call; the result it
    // writes is not read.
    NMHDR header = {this, static_cast<UINT>(m_id), NM_RELEASEDCAPTURE};
    LRESULT result = 0;
    if (m_sink.notify)
        m_sink.notify(&header, &result);
}

void CSliderCtrl::keyPressEvent(QKeyEvent* event) {
    UINT code = 0;
    // Keys are handled here rather than by QSlider so that each reports its own code, and Up moves
    // towards the minimum. The target may leave the range, and setValue clamps it. Example: range
    // 0..10, value 1, page 5, PageUp gives target -4, the value becomes 0, and TB_PAGEUP is
    // reported with 0.
    int target = value();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        code = TB_LINEUP;
        target -= singleStep();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        code = TB_LINEDOWN;
        target += singleStep();
        break;
    case Qt::Key_PageUp:
        code = TB_PAGEUP;
        target -= pageStep();
        break;
    case Qt::Key_PageDown:
        code = TB_PAGEDOWN;
        target += pageStep();
        break;
    case Qt::Key_Home:
        code = TB_TOP;
        target = minimum();
        break;
    case Qt::Key_End:
        code = TB_BOTTOM;
        target = maximum();
        break;
    default:
        // Other keys, such as Tab, keep QSlider's handling and report no scroll code.
        QSlider::keyPressEvent(event);
        return;
    }
    setValue(target);
    Scroll(code);
}

void CSliderCtrl::keyReleaseEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // A held key produces auto-repeat press and release pairs. Only the final real release
        // ends tracking, so holding an arrow reports one TB_ENDTRACK.
        if (!event->isAutoRepeat())
            Scroll(TB_ENDTRACK);
        return;
    default:
        QSlider::keyReleaseEvent(event);
    }
}

void CSliderCtrl::mousePressEvent(QMouseEvent* event) {
    // The flag is set before QSlider handles the press, because a click on the groove can already
    // move the value, and that move reports TB_THUMBTRACK.
    m_bCaptured = true;
    QSlider::mousePressEvent(event);
}

void CSliderCtrl::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    // A release with no recorded press reports nothing.
    if (m_bCaptured)
        ReleaseCapture();
}

CSpinButtonCtrl::CSpinButtonCtrl(int id, bool setBuddyInt, bool arrowKeys,
                                 platform::ControlSink sink, QWidget* parent)
    : QWidget(parent), m_id(id), m_bSetBuddyInt(setBuddyInt), m_bArrowKeys(arrowKeys),
      m_sink(std::move(sink)) {
    // Two arrow buttons are stacked with no margins or spacing. The Ignored size policy lets them
    // share the control's height whatever its size. Auto-repeat turns a held button into repeated
    // clicks, one Step each, and NoFocus keeps the keyboard focus in the buddy.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        Qt::ArrowType arrow;
        int direction;
    } arrows[] = {{Qt::UpArrow, 1}, {Qt::DownArrow, -1}};
    for (const auto& a : arrows) {
        auto* button = new QToolButton(this);
        button->setArrowType(a.arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        connect(button, &QToolButton::clicked, this, [this, d = a.direction] { Step(d); });
        layout->addWidget(button);
    }
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy) {
    // The event filter moves with the buddy, so an earlier edit no longer steps this control.
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
    m_pBuddy = buddy;
    if (m_pBuddy && m_bArrowKeys)
        m_pBuddy->installEventFilter(this);
}

void CSpinButtonCtrl::SetRange(int lower, int upper) {
    m_nLower = lower;
    m_nUpper = upper;
}

int CSpinButtonCtrl::Clamp(int position) const {
    // The range may be given either way round; the position is held between the smaller and the
    // larger bound.
    return std::clamp(position, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

void CSpinButtonCtrl::SetPos(int position) {
    m_nPos = Clamp(position);
    WriteBuddy();
}

void CSpinButtonCtrl::TakeBuddyPosition() {
    if (!m_pBuddy || !m_bSetBuddyInt)
        return;
    // Text that is not an integer, or lies outside the range, leaves the kept position. Example:
    // with range 0..100, a buddy reading "150" keeps the old m_nPos, and "42" makes it 42.
    const std::optional<int> typed = ScanIntC(FromQt(m_pBuddy->text()));
    if (typed && Clamp(*typed) == *typed)
        m_nPos = *typed;
}

void CSpinButtonCtrl::WriteBuddy() {
    if (m_pBuddy && m_bSetBuddyInt)
        m_pBuddy->setText(ToQt(FormatC("%d", m_nPos)));
}

void CSpinButtonCtrl::Step(int direction) {
    TakeBuddyPosition();
    // The sink sees the position before the step and may change iDelta; the delta read back
    // afterwards is the one applied.
    NMUPDOWN change = {{this, static_cast<UINT>(m_id), UDN_DELTAPOS}, m_nPos, direction};
    LRESULT refused = 0;
    if (m_sink.notify)
        m_sink.notify(&change.hdr, &refused);
    if (refused)
        return;
    const int moved = Clamp(m_nPos + change.iDelta);
    // At an end of the range nothing moves and the buddy is not rewritten. Example: range 0..10 at
    // 10, the up arrow gives 11, which clamps back to 10.
    if (moved == m_nPos)
        return;
    m_nPos = moved;
    WriteBuddy();
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the buddy arrive here, and the filter is installed only with arrowKeys.
    // Returning true consumes the key, so the edit does not also act on it.
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
