// The dialog controls that report to their dialog through notifications: the slider
// (trackbar) and the up-down (spin) control with its buddy edit.
#pragma once

#include "platform/Types.h"

#include <QSlider>
#include <QWidget>
#include <functional>

class QLineEdit;

using LRESULT = intptr_t;

// The header of every control notification: the control, its identifier and the code.
struct NMHDR {
    QWidget* hwndFrom;
    UINT idFrom;
    int code;
};

// An up-down notification: the position before the step and the step (+1 up, -1 down).
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

// The control let go of the mouse: the end of a drag of, or a click on, a slider.
constexpr int NM_RELEASEDCAPTURE = -16;
// An arrow of an up-down control is about to step it; a non-zero result cancels the step.
constexpr int UDN_DELTAPOS = -722;

// Slider scroll codes, reported with the slider's new position.
constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

namespace platform {

// Where a control sends its notifications (its dialog).
struct ControlSink {
    std::function<void(NMHDR*, LRESULT*)> notify;
    std::function<void(int id, UINT code, int position)> scroll;
};

} // namespace platform

// A horizontal slider. The arrow keys move it by one (left and up towards the minimum), the
// page keys by the page size, Home and End to the ends; each key reports its code, and the
// key's release TB_ENDTRACK. While the mouse holds it every move reports TB_THUMBTRACK; letting
// go reports TB_ENDTRACK, then NM_RELEASEDCAPTURE.
class CSliderCtrl : public QSlider {
public:
    CSliderCtrl(int id, bool ticks, platform::ControlSink sink, QWidget* parent);

    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const { return minimum(); }
    int GetRangeMax() const { return maximum(); }
    // Held within the range.
    void SetPos(int position);
    int GetPos() const { return value(); }
    void SetPageSize(int size) { setPageStep(size); }
    int GetPageSize() const { return pageStep(); }

    // The user drags the thumb to the position (held within the range) and lets go.
    void DragTo(int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Scroll(UINT code);
    void ReleaseCapture();

    int m_id;
    platform::ControlSink m_sink;
    bool m_bCaptured = false;
};

// A vertical up-down control: two arrows stepping a position within a range. Before each step
// it takes its position from the buddy's text when that is an integer within the range; it
// then sends UDN_DELTAPOS and, unless that is refused, moves by the step, held within the
// range, and with setBuddyInt writes a changed position into the buddy. With arrowKeys the up
// and down keys in the buddy step it too.
class CSpinButtonCtrl : public QWidget {
public:
    CSpinButtonCtrl(int id, bool setBuddyInt, bool arrowKeys, platform::ControlSink sink,
                    QWidget* parent);

    void SetBuddy(QLineEdit* buddy);
    QLineEdit* GetBuddy() const { return m_pBuddy; }
    // The up arrow moves towards upper.
    void SetRange(int lower, int upper);
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    // Held within the range; written into the buddy with setBuddyInt.
    void SetPos(int position);
    int GetPos() const { return m_nPos; }

    // One press of an arrow, as the user makes it: +1 the up arrow, -1 the down arrow.
    void Step(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Clamp(int position) const;
    void TakeBuddyPosition();
    void WriteBuddy();

    int m_id;
    bool m_bSetBuddyInt;
    bool m_bArrowKeys;
    platform::ControlSink m_sink;
    QLineEdit* m_pBuddy = nullptr;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};
