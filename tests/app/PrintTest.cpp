/*
 * Tests printing of the current plane: OnPrint drawn straight into a white image, the Print
 * command writing a PDF, the preview window, and page setup. The fixture intercepts print dialogs
 * and routes output to m_pdf in SetUp, and TearDown undoes both. Dialog helpers queue a driver
 * before running the command through OnCmdMsg, and the driver records or grabs the dialog.
 * UseOneColour gives a table of a single colour, so counting that colour measures how much of a
 * preview the image covers.
 */
#include "ViewFixture.h"

#include "platform/AfxRes.h"
#include "platform/Print.h"

#include <QDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <algorithm>

namespace {

class Print : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        platform::test::InterceptPrintDialogs(true);
        platform::test::PrintToFile(m_pdf);
    }
    void TearDown() override {
        platform::test::PrintToFile({});
        platform::test::InterceptPrintDialogs(false);
        ViewFixture::TearDown();
    }
    // The page as OnPrint draws it on a white printable area of the given size.
    QImage PrintInto(int width, int height) {
        // RGB32 gives 4-byte pixels, which Count reads as a flat array.
        QImage page(width, height, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        CDC dc(painter);
        m_view.OnPrint(&dc);
        return page;
    }
    // Runs the command with a driver that accepts its dialog (or none: cancelled), and gives
    // the size of the PDF written, 0 when none.
    qint64 PrintCommand(bool accept) {
        // Removes an earlier PDF, so a size of 0 means this command wrote nothing.
        QFile::remove(QString::fromStdString(m_pdf));
        if (accept)
            platform::test::QueuePrintDialogDriver([this](QDialog& dialog) {
                m_dialogs.push_back(dialog.metaObject()->className());
                dialog.accept();
            });
        EXPECT_TRUE(m_view.OnCmdMsg(ID_FILE_PRINT));
        // QFileInfo reports size 0 for a missing file.
        return QFileInfo(QString::fromStdString(m_pdf)).size();
    }
    // The print preview window as shown, with the preview command run through the view.
    QImage Preview() {
        QImage shown;
        platform::test::QueuePrintDialogDriver([&shown](QDialog& dialog) {
            EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
            // The grab is converted to RGB32, so Count can read it.
            shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        });
        EXPECT_TRUE(m_view.OnCmdMsg(ID_FILE_PRINT_PREVIEW));
        return shown;
    }
    // Pixels of the colour in an RGB32 image (its rows are never padded).
    static long Count(const QImage& image, unsigned rgb) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constBits());
        // The alpha byte is masked off, so only the colour is compared.
        return std::count_if(pixels, pixels + image.width() * image.height(),
                             [rgb](QRgb p) { return (p & 0xFFFFFF) == rgb; });
    }
    // A colour table of one colour that nothing else on the screen has.
    void UseOneColour(unsigned rgb) {
        for (int i = 0; i < 256; ++i)
            m_view.m_pLut[i] = {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                                static_cast<uint8_t>(rgb >> 16), 0};
        m_view.m_bUseLut = TRUE;
        // The palette is rebuilt so that it uses the new table.
        m_view.BuildPalette();
    }

    std::string m_pdf = m_dir.Path("page.pdf");
    std::vector<std::string> m_dialogs;
};

constexpr unsigned kWhite = 0xFFFFFF;

} // namespace

TEST_F(Print, ThePlaneFillsThePageWidthAtTheTopLeftWithoutOverlays) {
    m_view.m_bOriginBars = TRUE;
    LoadPattern(8, 4, 2);
    Render();
    // An 8 x 4 plane on a page 32 wide: 32 / 8 = 4, so the image is 32 x 16. The origin bars are
    // on but must not be printed.
    const QImage page = PrintInto(32, 100); // scale 4: 32 x 16
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(Pixel(page, x, y),
                      y < 16 ? QelVoxel(x / 4, 3 - y / 4, 1) * 0x010101u : kWhite)
                << x << ", " << y;
}

TEST_F(Print, TheScaleIsTheSmallerRatioAndTheSizeIsTruncated) {
    LoadPattern(6, 4, 2);
    Render();
    const struct {
        int width, height;
        QSize printed;
    } cases[] = {
        {45, 100, {45, 30}}, // 7.5 across, 25 down
        {100, 10, {15, 10}}, // 16.6 across, 2.5 down
        {50, 13, {19, 13}},  // 3.25 down: 19.5 across, truncated
    };
    for (const auto& c : cases) {
        const QImage page = PrintInto(c.width, c.height);
        QRect drawn;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (Pixel(page, x, y) != kWhite)
                    drawn |= QRect(x, y, 1, 1);
        EXPECT_EQ(drawn, QRect(QPoint(0, 0), c.printed)) << c.width << " x " << c.height;
    }
}

TEST_F(Print, WithoutAVolumeThePageStaysEmpty) {
    // A 40 x 40 page has 1600 pixels, all of them white.
    EXPECT_EQ(Count(PrintInto(40, 40), kWhite), 1600);
    LoadPattern(6, 4, 2);
    Render();
    // A three-byte file is refused and leaves the document empty after a volume had been shown.
    Open(m_dir.Write("refused.qel", {1, 2, 3}));
    ASSERT_TRUE(m_doc.m_bEmpty);
    EXPECT_EQ(Count(PrintInto(40, 40), kWhite), 1600);
}

TEST_F(Print, PrintAsksThePrintDialogAndPrintsOnlyWhenAccepted) {
    LoadPattern(64, 64, 2);
    Render();
    // No driver is queued, so the dialog is cancelled and no PDF is written.
    EXPECT_EQ(PrintCommand(false), 0);
    const qint64 printed = PrintCommand(true);
    EXPECT_EQ(m_dialogs, std::vector<std::string>{"QPrintDialog"});
    QFile pdf(QString::fromStdString(m_pdf));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    pdf.close();
    // A page is still printed for an empty document; comparing sizes shows what the image adds.
    m_doc.m_bEmpty = TRUE;
    const qint64 empty = PrintCommand(true);
    m_doc.m_bEmpty = FALSE;
    EXPECT_GT(empty, 0);
    EXPECT_GT(printed, empty + 1000) << "the page holds the image";
}

TEST_F(Print, PreviewShowsThePlaneOrAnEmptyPage) {
    const unsigned colour = 0x129A56;
    UseOneColour(colour);
    // Before any load the preview has none of the colour.
    EXPECT_EQ(Count(Preview(), colour), 0);
    LoadPattern(40, 20, 2);
    Render();
    // Applied again after the load and render, so the preview uses the single-colour table.
    UseOneColour(colour);
    const QImage shown = Preview();
    // The image must cover more than a twentieth of the preview window.
    EXPECT_GT(Count(shown, colour), shown.width() * shown.height() / 20);
}

TEST_F(Print, SetupRunsThePageSetupDialog) {
    platform::test::QueuePrintDialogDriver([this](QDialog& dialog) {
        m_dialogs.push_back(qobject_cast<QPageSetupDialog*>(&dialog) ? "setup" : "other");
    });
    // Called directly, not through the view.
    platform::PrintSetup();
    EXPECT_EQ(m_dialogs, std::vector<std::string>{"setup"});
}
