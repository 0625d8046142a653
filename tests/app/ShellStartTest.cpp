/*
 * Tests what the program does from its start to its first window, through ShellFixture: `Start`
 * runs the program with the given arguments, `Boxes` records the message boxes shown so far, and
 * `Frame` gives the main window. In each case shown, `Start` is true when the program stays open
 * and false when it ends. The tests check that the notice box comes first, then check the untitled
 * window and its status bar panes. They also cover a loaded file and a missing one, the DDE
 * switches, and the print switch that prints from a hidden window.
 */
#include "ShellFixture.h"

#include "document/QuarvelDoc.h"
#include "platform/Print.h"
#include "resources/Resource.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <sstream>

using ShellStart = ShellFixture;

namespace {

// `std::getline` splits on '\n' and adds no empty element after a final newline, so "a\n\nb\n"
// gives "a", "", "b"; the checks in ExpectNotice count lines on this basis.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Checks the notice box's fixed layout: a caption, a warning icon, an Ok button, and text of
// exactly 15 lines that ends in a newline.
void ExpectNotice(const platform::test::ShownBox& box) {
    EXPECT_EQ(box.caption, "Copyright Information");
    EXPECT_EQ(box.icon, platform::Icon::Warning);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    ASSERT_EQ(box.text.back(), '\n');
    const std::vector<std::string> lines = Lines(box.text);
    ASSERT_EQ(lines.size(), 15u);
    for (int empty : {4, 10, 14})
        EXPECT_TRUE(lines[empty - 1].empty()) << empty;
    EXPECT_NE(lines[0].find("Dorvik X-ray micro-tomography research facility"), std::string::npos);
    EXPECT_EQ(lines[2].back(), '.');
    // `lines[12]` is the 13th line and `lines[14]` the last; the checks look only for an '@' and a
    // link scheme, not for the exact text.
    EXPECT_NE(lines[12].find('@'), std::string::npos);
    EXPECT_NE(lines[14].find("https://"), std::string::npos);
}

} // namespace

TEST_F(ShellStart, WithoutFileShowsNoticeThenUntitledWindowWithReadyBars) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(Boxes().size(), 1u);
    ExpectNotice(Boxes()[0]);
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Untitled - Quarvel");
    EXPECT_TRUE(static_cast<CQuarvelDoc*>(frame->GetActiveDocument())->m_bEmpty);
    EXPECT_FALSE(frame->GetToolBar()->isHidden());
    EXPECT_EQ(frame->toolBarArea(frame->GetToolBar()), Qt::TopToolBarArea);

    CStatusBar* bar = frame->GetStatusBar();
    // Each of the first five panes holds its prototype text and is exactly as wide as that text in
    // the bar's font. The panes must also run left to right without touching: each pane's right
    // edge is left of the next pane's left edge.
    const char* prototypes[] = {"0000, 0000, 0000", "^000.00 cm-1", "00.000 mm",
                                "-000.00. -000.00.", "~000.000 cm-1"};
    ASSERT_EQ(bar->GetCount(), 6);
    const QFontMetrics metrics(bar->font());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->GetPaneText(i), prototypes[i]);
        EXPECT_EQ(bar->GetPaneWidth(i), metrics.horizontalAdvance(prototypes[i])) << i;
        EXPECT_LT(bar->GetItemRect(i).right(), bar->GetItemRect(i + 1).left());
    }
    EXPECT_EQ(bar->GetPaneText(5), "Ready");
    // The sixth pane, the message pane, is a quarter of the primary screen's width; for a
    // 1920-pixel screen that is 480.
    EXPECT_EQ(bar->GetPaneWidth(5), QGuiApplication::primaryScreen()->geometry().width() / 4);
}

TEST_F(ShellStart, PanesKeepTheirWidthsWhateverTheWindowsWidth) {
    ASSERT_TRUE(Start());
    CStatusBar* bar = Frame()->GetStatusBar();
    // The message pane's rectangle is saved before the resizes, so both a narrow and a wide window
    // can be compared against the same left edge and width.
    const QRect message = bar->GetItemRect(5);
    Frame()->resize(200, 300);
    EXPECT_EQ(bar->GetItemRect(5).left(), message.left());
    EXPECT_EQ(bar->GetItemRect(5).width(), message.width());
    Frame()->resize(1500, 300);
    EXPECT_EQ(bar->GetItemRect(5).width(), message.width());
}

TEST_F(ShellStart, WithFileShowsNoticeBeforeTheLoadAndTheFileInTheCaption) {
    const std::string path =
        m_files.Write("scan.realqel", RealQelBytes(SmallHeader(2, 2, 1), {1, 2, 3, 4}));
    bool sawNoticeFirst = false;
    // The file's load shows the scale dialog. This driver answers it with OK and records whether
    // the notice was the only box shown at that moment, which proves the notice came before the
    // load.
    platform::test::QueueDialogDriver([&](CDialog& d) {
        EXPECT_EQ(d.TemplateId(), IDD_SCALE);
        sawNoticeFirst = Boxes().size() == 1 && Boxes()[0].caption == "Copyright Information";
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Start({path}));
    EXPECT_TRUE(sawNoticeFirst);
    EXPECT_EQ(Frame()->windowTitle(), "scan.realqel - Quarvel");
    EXPECT_FALSE(static_cast<CQuarvelDoc*>(Frame()->GetActiveDocument())->m_bEmpty);
    // The volume is drawn: at zoom 6, voxel (0, 0) of grey 100 is the image's bottom-left.
    QWidget* viewport = static_cast<CView*>(Frame()->GetActiveView())->viewport();
    const QImage image = viewport->grab().toImage();
    // The mask drops the alpha byte. Each voxel is 6 pixels square, so y = 2 * 6 - 1 = 11 is the
    // bottom row of the two-voxel-high image. Grey 100 is 0x64 in each channel, and at x = 6 the
    // second voxel's grey 200 is 0xC8.
    EXPECT_EQ(image.pixel(0, 2 * 6 - 1) & 0xFFFFFF, 0x646464u);
    EXPECT_EQ(image.pixel(6, 2 * 6 - 1) & 0xFFFFFF, 0xC8C8C8u); // 2 * 100
}

TEST_F(ShellStart, WithMissingFileReportsAndEndsWithoutWindow) {
    EXPECT_FALSE(Start({m_files.Path("absent.qel")}));
    // The program shows two boxes: the notice first, then the failure box with a stop icon. After
    // that, neither the application nor the template has a frame, and ExitInstance returns 1.
    ASSERT_EQ(Boxes().size(), 2u);
    ExpectNotice(Boxes()[0]);
    EXPECT_EQ(Boxes()[1].caption, "Quarvel");
    EXPECT_EQ(Boxes()[1].icon, platform::Icon::Stop);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->GetDocTemplate()->GetFrame(), nullptr);
    EXPECT_EQ(m_app->ExitInstance(), 1);
}

TEST_F(ShellStart, DdeSwitchesEndWithoutWindowOrNotice) {
    for (const char* option : {"/dde", "/ddenoshow"}) {
        EXPECT_FALSE(Start({option})) << option;
        EXPECT_EQ(m_app->m_pMainWnd, nullptr);
        EXPECT_TRUE(Boxes().empty());
        // Stop between the two switches lets each start begin with no window and no recorded
        // boxes.
        Stop();
    }
}

TEST_F(ShellStart, PrintSwitchPrintsFromAHiddenWindowAndEnds) {
    const std::string pdf = m_files.Path("page.pdf");
    // Sends the print job to the PDF file; the empty path after the start turns this off again, so
    // later tests don't print to the file.
    platform::test::PrintToFile(pdf);
    EXPECT_FALSE(Start({"/p", Volume("v.qel")}));
    platform::test::PrintToFile({});
    ASSERT_EQ(Boxes().size(), 1u);
    ExpectNotice(Boxes()[0]);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(Frame()->isVisible());
    QFile printed(QString::fromStdString(pdf));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // A PDF starts with "%PDF-", so the first five bytes show that a real print was written.
    EXPECT_TRUE(printed.read(5) == "%PDF-");
}
