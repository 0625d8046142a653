// A Qel volume loaded into a document with a slice view on it, for the view benchmarks.
#pragma once

#include "document/QuarvelDoc.h"
#include "platform/DocTemplate.h"
#include "view/QuarvelView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

// Seconds on a steady clock.
inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The view with the steps of its paint open to the benchmarks.
class BenchView : public CQuarvelView {
public:
    using CQuarvelView::DrawOriginCross;
    using CQuarvelView::DrawSliceBars;
    using CQuarvelView::DrawTags;
};

// Loads the file named on the command line and gives the view its first paint.
class BenchVolume {
public:
    bool Load(int argc, char** argv) {
        if (argc < 2) {
            std::fprintf(stderr,
                         "usage: %s VOLUME.qel (e.g. quarvel-sample --size 1024 1024 "
                         "1024 --only qel /tmp/bench)\n",
                         argv[0]);
            return false;
        }
        m_doc.AddView(&m_view);
        const double start = Now();
        if (!m_template.OpenDocumentFile(argv[1]) || m_doc.m_bEmpty) {
            std::fprintf(stderr, "cannot load %s\n", argv[1]);
            return false;
        }
        std::printf("loaded %s: %d x %d x %d in %.2f s\n", argv[1], m_doc.m_header.xSize,
                    m_doc.m_header.ySize, m_doc.m_header.zSize, Now() - start);
        Paint();
        return true;
    }
    // One paint of the view into an image of the zoomed plane's size.
    void Paint() {
        const QSize size(m_view.m_nZoom * m_view.m_nWidth, m_view.m_nZoom * m_view.m_nHeight);
        if (m_target.size() != size || size.isEmpty())
            m_target = QImage(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
        QPainter painter(&m_target);
        CDC dc(painter);
        m_view.OnDraw(&dc);
    }

    CQuarvelDoc m_doc;
    CSingleDocTemplate m_template{&m_doc};
    BenchView m_view;
    QImage m_target;
};

// Loads the volume named on the command line under an offscreen application and runs the
// benchmark on it; the exit status of the program.
inline int RunOnVolume(int argc, char** argv, const std::function<void(BenchVolume&)>& body) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    BenchVolume bench;
    if (!bench.Load(argc, argv))
        return 1;
    body(bench);
    return 0;
}
