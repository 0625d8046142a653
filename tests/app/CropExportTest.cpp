/*
 * Tests the crop-export command end to end. Each test loads a synthetic volume through the fixture
 * and queues scripted drivers for the crop dialog and answers for the file dialog. It then calls
 * OnExportCrop and checks the message boxes shown and the bytes written. Drivers and answers are
 * taken in the order they were queued, so each test queues them in the order the command opens its
 * dialogs. A queued answer that is never asked for leaves no file behind.
 */
#include "DocumentFixture.h"

#include "core/LittleEndian.h"
#include "platform/FileDialog.h"
#include "resources/Resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

class CropExport : public DocumentFixture {
protected:
    // Clears the boxes raised while opening, so a test counts only what the export itself reports.
    void Load(const ScanHeader& h) {
        ASSERT_TRUE(Open(m_dir.Write("vol.qel", QelBytes(h))));
        Boxes().clear();
    }
    // Returns an empty vector when the file cannot be opened, so a missing file never equals
    // expected non-empty contents.
    std::vector<unsigned char> Read(const std::string& path) {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll();
        return {b.begin(), b.end()};
    }
    bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }
};

// A null field leaves that edit holding whatever the dialog offered.
struct Bounds {
    const char *minX, *minY, *minZ, *maxX, *maxY, *maxZ;
};

// A driver that types the bounds, picks the order and presses OK.
std::function<void(CDialog&)> Accept(Bounds b, int radio = IDC_CROP_XYZ) {
    // The bounds and radio id are captured by value, because the driver runs later, inside
    // OnExportCrop.
    return [b, radio](CDialog& d) {
        const std::pair<int, const char*> edits[] = {
            {IDC_CROP_MIN_X, b.minX}, {IDC_CROP_MIN_Y, b.minY}, {IDC_CROP_MIN_Z, b.minZ},
            {IDC_CROP_MAX_X, b.maxX}, {IDC_CROP_MAX_Y, b.maxY}, {IDC_CROP_MAX_Z, b.maxZ}};
        for (const auto& e : edits)
            if (e.second)
                d.SetDlgItemText(e.first, e.second);
        // The order button is clicked before OK, so the accepted box uses that order.
        qobject_cast<QAbstractButton*>(d.GetDlgItem(radio))->click();
        d.ClickButton(IDOK);
    };
}

// The texts come in the order min X, Y, Z and then max X, Y, Z, which is the order of the V
// literals compared against them.
std::vector<std::string> Texts(CDialog& d) {
    std::vector<std::string> t;
    for (int id : {IDC_CROP_MIN_X, IDC_CROP_MIN_Y, IDC_CROP_MIN_Z, IDC_CROP_MAX_X, IDC_CROP_MAX_Y,
                   IDC_CROP_MAX_Z})
        t.push_back(d.GetDlgItemText(id));
    return t;
}

using V = std::vector<std::string>;

} // namespace

TEST_F(CropExport, OffersTheWholeVolumeOrTheTagBoxAndCancelWritesNothing) {
    Load(SmallHeader(30, 40, 50));
    platform::test::QueueDialogDriver([](CDialog& d) {
        EXPECT_EQ(d.TemplateId(), IDD_CROP);
        EXPECT_EQ(Texts(d), (V{"0", "0", "0", "29", "39", "49"}));
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(d.GetDlgItem(IDC_CROP_XYZ))->isChecked());
        d.ClickButton(IDCANCEL);
    });
    // These crop fields are set while m_bCropBox is still false, so the first dialog must still
    // offer the whole volume, 0..29, 0..39, 0..49.
    m_doc.m_cropXMin = 10, m_doc.m_cropXMax = 19, m_doc.m_cropYMin = 20;
    m_doc.m_cropYMax = 39, m_doc.m_cropZMin = 30, m_doc.m_cropZMax = 59;
    m_doc.OnExportCrop();
    // With the flag set, the stored box is offered as it is, even though Z max 59 lies past the
    // last slice, 49.
    m_doc.m_bCropBox = true;
    platform::test::QueueDialogDriver([](CDialog& d) {
        EXPECT_EQ(Texts(d), (V{"10", "20", "30", "19", "39", "59"})); // shown though outside
        d.ClickButton(IDCANCEL);
    });
    platform::test::QueueFileDialogAnswer(m_dir.Path("never.qel"));
    // Goes through command routing rather than a direct call, so ID_EXPORT_CROP must reach
    // OnExportCrop; the queued file name is never used because the dialog is cancelled.
    ASSERT_TRUE(m_doc.OnCmdMsg(ID_EXPORT_CROP));
    EXPECT_EQ(platform::test::DialogsRun(), 2);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Exists(m_dir.Path("never.qel")));
}

TEST_F(CropExport, TabPassesTheOrderButtonsWhoseArrowKeysMoveTheChoice) {
    Load(SmallHeader(30, 40, 50));
    std::vector<int> visited;
    bool arrowsMoved = false;
    platform::test::QueueDialogDriver([&](CDialog& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.GetDlgItem(IDC_CROP_MIN_X)->setFocus(Qt::TabFocusReason);
        // Nine Tab presses: the eight fields and buttons, and then the wrap back to min X. The
        // order buttons never appear in the visited list, so Tab passes over them.
        for (int i = 0; i < 9; ++i) {
            for (int id :
                 {IDC_CROP_MIN_X, IDC_CROP_MAX_X, IDC_CROP_MIN_Y, IDC_CROP_MAX_Y, IDC_CROP_MIN_Z,
                  IDC_CROP_MAX_Z, IDOK, IDCANCEL, IDC_CROP_XYZ, IDC_CROP_XZY, IDC_CROP_ZYX})
                if (QApplication::focusWidget() == d.GetDlgItem(id))
                    visited.push_back(id);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        auto* xyz = qobject_cast<QAbstractButton*>(d.GetDlgItem(IDC_CROP_XYZ));
        // Focus is put on the button directly; a Down arrow must then both check XZY and move
        // focus to it.
        xyz->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(xyz, Qt::Key_Down);
        arrowsMoved = qobject_cast<QAbstractButton*>(d.GetDlgItem(IDC_CROP_XZY))->isChecked() &&
                      QApplication::focusWidget() == d.GetDlgItem(IDC_CROP_XZY);
        d.ClickButton(IDCANCEL);
    });
    m_doc.OnExportCrop();
    EXPECT_EQ(visited,
              (std::vector<int>{IDC_CROP_MIN_X, IDC_CROP_MAX_X, IDC_CROP_MIN_Y, IDC_CROP_MAX_Y,
                                IDC_CROP_MIN_Z, IDC_CROP_MAX_Z, IDOK, IDCANCEL, IDC_CROP_MIN_X}));
    EXPECT_TRUE(arrowsMoved);
}

TEST_F(CropExport, RangeIsCheckedBeforeTheMinimumDimension) {
    Load(SmallHeader(30, 40, 50));
    platform::test::QueueDialogDriver([this](CDialog& d) {
        const std::pair<int, const char*> bad[] = {
            {IDC_CROP_MIN_Y, "-1"}, {IDC_CROP_MAX_Z, "50"}, {IDC_CROP_MAX_X, "x"}};
        const char* prompts[] = {"Enter an integer between 0 and 39.",
                                 "Enter an integer between 0 and 49.", "Enter an integer."};
        for (int i = 0; i < 3; ++i) {
            const std::string kept = d.GetDlgItemText(bad[i].first);
            // Min X 25 leaves an X extent of 5 voxels (25..29), which is below the minimum. Each
            // prompt must still be the range message for the bad field, which shows that range is
            // checked first.
            d.SetDlgItemText(IDC_CROP_MIN_X, "25"); // too small a box, reported only later
            d.SetDlgItemText(bad[i].first, bad[i].second);
            d.ClickButton(IDOK);
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, prompts[i]);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.GetFocusId(), bad[i].first);
            EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetDlgItem(bad[i].first))->selectedText(),
                      bad[i].second);
            Boxes().clear();
            // Restores the field so that the next iteration has only one bad entry.
            d.SetDlgItemText(bad[i].first, kept);
        }
        d.ClickButton(IDCANCEL);
    });
    m_doc.OnExportCrop();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CropExport, FewerThanTenVoxelsAsksAgainWithTheValuesAccepted) {
    Load(SmallHeader(30, 40, 50));
    // Each box is too small on one axis: X 0..8 is 9 voxels, the second has a minimum above its
    // maximum, and Y 5..13 is 9 voxels.
    const Bounds small[] = {{"0", "0", "0", "8", nullptr, nullptr},
                            {"20", "0", "0", "11", "39", "49"},
                            {"0", "5", "0", "29", "13", "49"}};
    for (const Bounds& b : small) {
        Boxes().clear();
        platform::test::QueueDialogDriver(Accept(b));
        // The dialog shown again must hold the values just accepted, not the whole-volume
        // defaults.
        platform::test::QueueDialogDriver([b](CDialog& d) {
            EXPECT_EQ(Texts(d)[0], b.minX);
            EXPECT_EQ(Texts(d)[3], b.maxX);
            d.ClickButton(IDCANCEL);
        });
        m_doc.OnExportCrop();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "Minimum dimension is 10 voxels");
        EXPECT_EQ(Boxes()[0].caption, "Re-try");
        EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    }
}

TEST_F(CropExport, EachOrderTurnsTheBoxAndMarginsStayOnTheirAxes) {
    ScanHeader h = SmallHeader(30, 40, 50);
    h.zLowMargin = 3;
    Load(h);
    // The expected output sizes for each order: the box is 10 x 20 x 30 voxels (X 10..19, Y
    // 15..34, Z 12..41), and the order swaps which extent lands on which output axis.
    const struct {
        int radio;
        int x, y, z;
    } orders[] = {
        {IDC_CROP_XYZ, 10, 20, 30}, {IDC_CROP_XZY, 10, 30, 20}, {IDC_CROP_ZYX, 30, 20, 10}};
    for (const auto& o : orders) {
        const std::string path = m_dir.Path("crop.qel");
        platform::test::QueueDialogDriver(Accept({"10", "15", "12", "19", "34", "41"}, o.radio));
        platform::test::QueueFileDialogAnswer(path);
        m_doc.OnExportCrop();
        const std::vector<unsigned char> f = Read(path);
        // A 512-byte header, followed by one byte per voxel: 10 * 20 * 30 = 6000.
        ASSERT_EQ(f.size(), 512u + 6000u);
        const ScanHeader out = ScanHeader::Decode(f.data());
        EXPECT_EQ(out.xSize, o.x);
        EXPECT_EQ(out.ySize, o.y);
        EXPECT_EQ(out.zSize, o.z);
        // Margins are counted from the volume's edges and stay on their own axes in every order.
        // xHigh is 29 - 19 = 10, yHigh is 39 - 34 = 5, zHigh is 49 - 41 = 8, and zLow adds the
        // loaded margin 3 to the cut 12.
        EXPECT_EQ(out.xLowMargin, 10);
        EXPECT_EQ(out.xHighMargin, 10);
        EXPECT_EQ(out.yHighMargin, 5);
        EXPECT_EQ(out.yLowMargin, 15);
        EXPECT_EQ(out.zHighMargin, 8);
        EXPECT_EQ(out.zLowMargin, 3 + 12);
        EXPECT_EQ(out.Specimen(), "test block");
        // The first row of the file, and the voxel at the far corner of the box.
        for (int i = 0; i < o.x; ++i) {
            // The first written row runs along X at y 15 for XYZ. For XZY it runs along X at z 41.
            // For ZYX it runs along Z from 12 at x 19.
            const unsigned char want = o.radio == IDC_CROP_XYZ   ? QelVoxel(10 + i, 15, 12)
                                       : o.radio == IDC_CROP_XZY ? QelVoxel(10 + i, 15, 41)
                                                                 : QelVoxel(19, 15, 12 + i);
            ASSERT_EQ(f[512 + i], want) << i;
        }
        const unsigned char last = o.radio == IDC_CROP_XYZ   ? QelVoxel(19, 34, 41)
                                   : o.radio == IDC_CROP_XZY ? QelVoxel(19, 34, 12)
                                                             : QelVoxel(10, 34, 41);
        EXPECT_EQ(f.back(), last);
    }
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_doc.m_header.zLowMargin, 3); // the document's header is not changed
}

TEST_F(CropExport, WholeQelVolumeWritesTheLoadedFileAgain) {
    ScanHeader h = SmallHeader(12, 10, 11);
    // A nonzero byte in the raw header, so a byte-for-byte match shows the loaded header is
    // written out again unchanged.
    h.raw[100] = 0x5A; // reserved
    Load(h);
    platform::test::QueueDialogDriver(Accept({}));
    // The upper-case extension must still be treated as a Qel name.
    platform::test::QueueFileDialogAnswer(m_dir.Path("again.QEL"));
    m_doc.OnExportCrop();
    EXPECT_EQ(Read(m_dir.Path("again.QEL")), QelBytes(h));
}

TEST_F(CropExport, RealQelNameNeedsAFloatingPointVolume) {
    Load(SmallHeader(10, 10, 10));
    platform::test::QueueDialogDriver(Accept({}));
    platform::test::QueueFileDialogAnswer(m_dir.Path("CROP.REALQEL"));
    // After the refused RealQel name, the empty answer cancels the file dialog, so nothing is
    // written.
    platform::test::QueueFileDialogAnswer(""); // cancelled
    m_doc.OnExportCrop();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Cannot save as RealQel as this is a Qel file.");
    EXPECT_EQ(Boxes()[0].caption, "Re-try");
    EXPECT_FALSE(Exists(m_dir.Path("CROP.REALQEL")));
    // Asked again, a .qel name is written with the box accepted first.
    platform::test::QueueDialogDriver(Accept({"0", "0", "0", "9", "9", "9"}, IDC_CROP_ZYX));
    // The RealQel name is refused again. The .qel answer then writes 512 + 10 * 10 * 10 = 1512
    // bytes.
    platform::test::QueueFileDialogAnswer(m_dir.Path("a.realqel"));
    platform::test::QueueFileDialogAnswer(m_dir.Path("a.realqel.qel"));
    m_doc.OnExportCrop();
    EXPECT_EQ(Read(m_dir.Path("a.realqel.qel")).size(), 1512u);
}

TEST_F(CropExport, RealQelOutputKeepsTheLoadedFloatsAndTheConfirmedScale) {
    const ScanHeader h = SmallHeader(10, 10, 10);
    std::vector<float> values(1000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.001f * static_cast<float>(i) - 0.3f;
    // Queued before Open, because this driver answers the scale dialog that opening a RealQel file
    // shows.
    platform::test::QueueDialogDriver([](CDialog& d) {
        d.SetDlgItemText(IDC_SCALE, "250");
        d.ClickButton(IDOK);
    });
    const std::vector<unsigned char> file = RealQelBytes(h, values);
    ASSERT_TRUE(Open(m_dir.Write("in.realqel", file)));
    platform::test::QueueDialogDriver(Accept({}));
    platform::test::QueueFileDialogAnswer(m_dir.Path("out.realqel"));
    m_doc.OnExportCrop();
    const std::vector<unsigned char> out = Read(m_dir.Path("out.realqel"));
    ASSERT_EQ(out.size(), file.size());
    EXPECT_EQ(ScanHeader::Decode(out.data()).greyScale, 250.0f);
    // Everything after the header must match the loaded floats byte for byte; only the scale in
    // the header changes.
    EXPECT_TRUE(std::equal(out.begin() + 512, out.end(), file.begin() + 512));
    // Under a .qel name the grey levels are written.
    platform::test::QueueDialogDriver(Accept({}));
    platform::test::QueueFileDialogAnswer(m_dir.Path("out.qel"));
    m_doc.OnExportCrop();
    const std::vector<unsigned char> grey = Read(m_dir.Path("out.qel"));
    ASSERT_EQ(grey.size(), 1512u);
    // Each 100-byte slice of the Qel output must equal the document's grey slice of that index.
    for (int z = 0; z < 10; ++z)
        EXPECT_TRUE(
            std::equal(m_doc.m_slices[z], m_doc.m_slices[z] + 100, grey.begin() + 512 + 100 * z));
    EXPECT_NE(grey[512 + 999], 0);
}

TEST_F(CropExport, AFailedWriteIsReportedAndKeepsTheFileItWasToReplace) {
    Load(SmallHeader(20, 20, 20));
    const std::string path = m_dir.Write("keep.qel", {1, 2, 3});
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // A 20 x 20 x 20 volume needs 512 + 8000 bytes, so a 4096-byte limit makes the write fail
    // partway through.
    small.rlim_cur = 4096;
    // SIGXFSZ is ignored so that passing the limit makes the write fail with an error instead of
    // ending the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    platform::test::QueueDialogDriver(Accept({}));
    platform::test::QueueFileDialogAnswer(path);
    m_doc.OnExportCrop();
    // The limit and the signal are restored before any assertion can return early.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Quarvel");
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    EXPECT_NE(Boxes()[0].text.find(path), std::string::npos);
    EXPECT_EQ(Read(path), (std::vector<unsigned char>{1, 2, 3}));
    // Only vol.qel and keep.qel may remain in the folder.
    EXPECT_EQ(
        QDir(QString::fromStdString(m_dir.Path(""))).entryList(QDir::Hidden | QDir::Files).size(),
        2); // no temporary file left beside them
}

// An axis without voxels has the one position 0: it is offered and accepted, and the box is
// then too small, so nothing is asked for or written.
TEST_F(CropExport, AnAxisWithoutVoxelsOffersAndAcceptsOnlyZero) {
    Load(SmallHeader(0, 40, 50));
    platform::test::QueueDialogDriver([this](CDialog& d) {
        // With xSize 0, the offered maximum X is 0 as well.
        EXPECT_EQ(Texts(d), (V{"0", "0", "0", "0", "39", "49"}));
        d.SetDlgItemText(IDC_CROP_MAX_X, "1");
        d.ClickButton(IDOK);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "Enter an integer between 0 and 0.");
        Boxes().clear();
        d.SetDlgItemText(IDC_CROP_MAX_X, "0");
        d.ClickButton(IDOK);
    });
    platform::test::QueueDialogDriver([](CDialog& d) { d.ClickButton(IDCANCEL); });
    m_doc.OnExportCrop();
    EXPECT_EQ(platform::test::DialogsRun(), 2);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Minimum dimension is 10 voxels");
    // The too-small box stops the command before any file name is asked for.
    EXPECT_TRUE(platform::test::FileDialogRequests().empty());
}
