// The status bar: panes of fixed width side by side, none stretching. A pane with an
// identifier is as wide as its prototype string in the bar's font and shows it until written;
// the separator pane is the message pane, a quarter of the screen wide.
#pragma once

#include "platform/Types.h"

#include <QRect>
#include <QStatusBar>
#include <string>
#include <vector>

class CFrameWnd;

class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CStatusBar();
    ~CStatusBar() override;

    // Makes the bar a child of the frame at its bottom, under the given bar identifier.
    BOOL Create(CFrameWnd* parent, UINT id);
    // Sets up one pane per identifier; FALSE when a prototype string is missing.
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // The pane's index, or -1.
    int CommandToIndex(UINT id) const;
    // The pane's text in the program's narrow text.
    std::string GetPaneText(int index) const;
    BOOL SetPaneText(int index, const std::string& text, BOOL update = TRUE);
    // The pane's rectangle in the bar, its edge included; empty for a bad index.
    QRect GetItemRect(int index) const;
    // The width of the pane's text area.
    int GetPaneWidth(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Pane {
        UINT id;
        int width;
        std::string text;
    };
    std::vector<Pane> m_panes;
};
