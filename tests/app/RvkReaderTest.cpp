/*
 * Builds small .rvk scans byte by byte, opens them through the document fixture, and checks which
 * run of projections lands in the volume and how it is scaled. RvkBytes writes a header, then a
 * first image at each row's level and a second image lifted 40 above it. Scan mode 3 adds an
 * all-65535 image, and every projection of every repeat and block follows in order. A queued
 * driver answers the block dialog before each Open, and ExpectBlock recomputes each voxel from
 * Pixel for the projection index that the chosen repeat and block select. Refusals are checked
 * through the boxes the fixture collects.
 */
#include "DocumentFixture.h"

#include "core/GreyMap.h"
#include "core/LittleEndian.h"
#include "resources/Resource.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

namespace {

// A small scan: images of 36 columns (reference window 2 .. 33) and 2 rows.
struct RvkScan {
    // The header holds the width as columns minus 64, so -28 gives the 36 columns that Columns
    // returns.
    int width = -28;
    int height = 2;
    int projections = 3;
    int blocks = 3;
    int repeats = 2;
    int version = 5;
    int scanMode = 0;
};

int Columns(const RvkScan& s) {
    return s.width + 64;
}
int Level(int row) {
    // Odd rows sit at 200 and even rows at 100, so a level taken from the wrong row shows up as an
    // error of 100.
    return row % 2 ? 200 : 100;
}
// Projection n of the file (counted over every block and repeat) at column c, row i.
int Pixel(int n, int c, int i) {
    // The n term makes each projection differ, so loading the wrong block shifts every voxel, and
    // c % 4 varies along a row; for example projection 12, column 5, row 1 gives 200 + 12 + 1 =
    // 213.
    return Level(i) + n + c % 4;
}

std::vector<unsigned char> RvkBytes(const RvkScan& s) {
    // Only the fields set below come from the scan; the rest are those of SmallHeader(1, 1, 1).
    ScanHeader h = SmallHeader(1, 1, 1);
    h.imageWidth = static_cast<int16_t>(s.width);
    h.imageHeight = static_cast<int16_t>(s.height);
    h.projections = static_cast<int16_t>(s.projections);
    h.blocks = static_cast<int16_t>(s.blocks);
    h.repeats = static_cast<int16_t>(s.repeats);
    h.version = static_cast<int16_t>(s.version);
    h.scanMode = static_cast<int16_t>(s.scanMode);
    const auto head = h.Encode();
    std::vector<unsigned char> bytes(head.begin(), head.end());
    // A width below -64 would give a negative column count; it is clamped to 0 so only the header
    // is written.
    const int x = Columns(s) > 0 ? Columns(s) : 0;
    // Appends one image, row by row, with each pixel stored as 16 bits by StoreU16.
    auto image = [&](auto value) {
        for (int i = 0; i < s.height; ++i)
            for (int c = 0; c < x; ++c) {
                unsigned char b[2];
                StoreU16(b, static_cast<uint16_t>(value(c, i)));
                bytes.insert(bytes.end(), b, b + 2);
            }
    };
    // Column 5 of the first image is 30 above the level, yet ExpectBlock subtracts only the plain
    // level, so the load must not carry that 30 into column 5.
    image([](int c, int i) { return Level(i) + (c == 5 ? 30 : 0); }); // a hot pixel
    // 40 above the level across columns 2 .. 33; columns 0 and 1 lift a window at column 0.
    image([](int c, int i) { return c < 2 ? Level(i) + 104 : c < 34 ? Level(i) + 40 : 0; });
    // This extra image comes before the projections and must be skipped by the load; a mode-3 file
    // one image short is refused.
    if (s.scanMode == 3)
        image([](int, int) { return 65535; });
    // The tests index these as ((repeat - 1) * blocks + block - 1) * projections + k, so blocks
    // run inside repeats.
    for (int n = 0; n < s.blocks * s.repeats * s.projections; ++n)
        image([n](int c, int i) { return Pixel(n, c, i); });
    return bytes;
}

// A refusal must be a single box with exactly this text, caption and stop icon.
void ExpectRefusal(const std::vector<platform::test::ShownBox>& boxes) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not a Qel file or incorrect size.");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Stop);
}

void Answer(const std::string& repeat, const std::string& block) {
    // Queues one answer for the next block dialog: both edits filled in, then OK.
    platform::test::QueueDialogDriver([repeat, block](CDialog& d) {
        d.SetDlgItemText(IDC_REPEAT, repeat);
        d.SetDlgItemText(IDC_BLOCK, block);
        d.ClickButton(IDOK);
    });
}

} // namespace

class RvkReader : public DocumentFixture {
protected:
    std::string Write(const RvkScan& s) { return m_dir.Write("scan.rvk", RvkBytes(s)); }
    // Every voxel is the projection first + k of the file, corrected and scaled.
    void ExpectBlock(const RvkScan& s, int first, float scale) {
        ASSERT_FALSE(m_doc.m_bEmpty);
        EXPECT_TRUE(m_doc.m_bNewVolume);
        EXPECT_FALSE(m_doc.m_bReal);
        EXPECT_EQ(m_doc.m_header.xSize, Columns(s));
        EXPECT_EQ(m_doc.m_header.ySize, s.height);
        EXPECT_EQ(m_doc.m_header.zSize, s.projections);
        EXPECT_EQ(m_doc.m_header.greyScale, scale);
        EXPECT_EQ(m_doc.m_header.greyOffset, 0.0f);
        for (int k = 0; k < s.projections; ++k)
            for (int i = 0; i < s.height; ++i)
                for (int c = 0; c < Columns(s); ++c)
                    ASSERT_EQ(m_doc.GetVolume()[k][i][c],
                              RealToGrey(float(Pixel(first + k, c, i) - Level(i)), scale, 0.0f))
                        << k << " " << i << " " << c;
    }
    // After a refused open there is one refusal box, the document is empty and it has no volume.
    void ExpectRefusedAndEmpty(const std::string& what) {
        SCOPED_TRACE(what);
        ExpectRefusal(Boxes());
        EXPECT_TRUE(m_doc.m_bEmpty);
        EXPECT_EQ(m_doc.GetVolume(), nullptr);
    }
};

TEST_F(RvkReader, OkLoadsTheChosenRepeatAndBlock) {
    const RvkScan s;
    const std::string path = Write(s);
    struct Choice {
        int repeat, block;
    };
    // Each choice reopens the same file, and the dialog must show the file's counts 2 and 3 as
    // defaults every time; repeat 2, block 2 starts at ((2 - 1) * 3 + 2 - 1) * 3 = 12.
    for (const Choice c : {Choice{1, 1}, Choice{1, 3}, Choice{2, 1}, Choice{2, 2}}) {
        platform::test::QueueDialogDriver([c](CDialog& d) {
            EXPECT_EQ(d.TemplateId(), IDD_RVK_BLOCK);
            EXPECT_EQ(d.windowTitle(), "rvk BLock Select");
            EXPECT_EQ(d.GetDlgItemText(IDC_REPEAT), "2");
            EXPECT_EQ(d.GetDlgItemText(IDC_BLOCK), "3");
            d.SetDlgItemText(IDC_REPEAT, std::to_string(c.repeat));
            d.SetDlgItemText(IDC_BLOCK, std::to_string(c.block));
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(Open(path));
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(m_doc.m_header.repeats, 2);
        ExpectBlock(s, ((c.repeat - 1) * s.blocks + c.block - 1) * s.projections, 6.0f);
    }
    EXPECT_EQ(m_doc.GetTitle(), "scan.rvk");
}

TEST_F(RvkReader, CancelLoadsTheLastRepeatAndBlock) {
    const RvkScan s;
    // The block 9 is out of range, so OK leaves the dialog open, and Cancel then loads the last
    // repeat and block: (1 * 3 + 2) * 3 = 15.
    platform::test::QueueDialogDriver([](CDialog& d) {
        d.SetDlgItemText(IDC_REPEAT, "1");
        d.SetDlgItemText(IDC_BLOCK, "9");
        d.ClickButton(IDOK); // refused by the range check
        d.ClickButton(IDCANCEL);
    });
    ASSERT_TRUE(Open(Write(s)));
    ExpectBlock(s, (1 * s.blocks + 2) * s.projections, 6.0f);
}

TEST_F(RvkReader, ARangeFailureFocusesTheBlockEdit) {
    struct Case {
        const char *repeat, *block, *prompt;
        int focus;
    };
    // Every range failure focuses the block edit, even when the repeat is out of range; only a
    // non-integer repeat focuses the repeat edit. For "-1", "0" the prompt names the repeat's
    // range, so the repeat is checked first.
    const Case cases[] = {
        {"3", "1", "Enter an integer between 1 and 2.", IDC_BLOCK},
        {"0", "1", "Enter an integer between 1 and 2.", IDC_BLOCK},
        {"1", "4", "Enter an integer between 1 and 3.", IDC_BLOCK},
        {"-1", "0", "Enter an integer between 1 and 2.", IDC_BLOCK},
        {"x", "1", "Enter an integer.", IDC_REPEAT},
        {"1", "1.5", "Enter an integer.", IDC_BLOCK},
    };
    const RvkScan s;
    const std::string path = Write(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.repeat) + " " + c.block);
        Boxes().clear();
        platform::test::QueueDialogDriver([this, c](CDialog& d) {
            d.SetDlgItemText(IDC_REPEAT, c.repeat);
            d.SetDlgItemText(IDC_BLOCK, c.block);
            d.ClickButton(IDOK);
            // The prompt is checked while the dialog is still visible; the same dialog then takes
            // repeat 1, block 2, which starts at projection 3.
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, c.prompt);
            EXPECT_EQ(Boxes()[0].caption, "Quarvel");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.GetFocusId(), c.focus);
            const auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(c.focus));
            EXPECT_EQ(edit->selectedText(), edit->text());
            d.SetDlgItemText(IDC_REPEAT, "1");
            d.SetDlgItemText(IDC_BLOCK, "2");
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(Open(path));
        // Only the range prompt has been shown, and no refusal follows it.
        EXPECT_EQ(Boxes().size(), 1u);
        ExpectBlock(s, s.projections, 6.0f);
    }
}

// Version 4 ignores the header's three repeats: the dialog offers 1, refuses 2 and leaves the
// header with one repeat, although RvkBytes still writes 3 * 3 * 3 projections.
TEST_F(RvkReader, Version4TakesOneRepeat) {
    RvkScan s;
    s.version = 4;
    s.repeats = 3;
    platform::test::QueueDialogDriver([this](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_REPEAT), "1");
        d.SetDlgItemText(IDC_REPEAT, "2");
        d.ClickButton(IDOK);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "Enter an integer between 1 and 1.");
        d.SetDlgItemText(IDC_REPEAT, "1");
        d.SetDlgItemText(IDC_BLOCK, "2");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Open(Write(s)));
    EXPECT_EQ(m_doc.m_header.repeats, 1);
    ExpectBlock(s, s.projections, 6.0f);
}

TEST_F(RvkReader, ScanMode3SkipsTheExtraImageAndTakesTheWindowAtColumn0) {
    RvkScan s;
    s.scanMode = 3;
    // Repeat 2, block 1 starts at (1 * 3 + 0) * 3 = 9, counted past the extra image.
    Answer("2", "1");
    ASSERT_TRUE(Open(Write(s)));
    // (30 * 40 + 2 * 104) / 32 = 44
    ExpectBlock(s, 3 * s.projections, 240.0f / 44.0f);
}

TEST_F(RvkReader, TruncatedAndMalformedFilesAreRefused) {
    struct Case {
        const char* what;
        RvkScan scan;
        // A negative cut instead cuts the file to 300 bytes, whatever its size.
        long cut; // bytes taken off the end
    };
    RvkScan noBlocks, noRepeats, narrow, flat, none, wraps, mode3;
    noBlocks.blocks = 0;
    noRepeats.repeats = 0;
    narrow.width = -33;
    flat.height = 0;
    none.projections = 0;
    // 32767 + 64 = 32831 columns, more than an int16 holds.
    wraps.width = 32767;
    mode3.scanMode = 3;
    const Case cases[] = {
        {"one byte short", RvkScan{}, 1},
        {"no blocks", noBlocks, 0},
        {"no repeats", noRepeats, 0},
        {"31 columns", narrow, 0},
        {"no rows", flat, 0},
        {"no projections", none, 0},
        {"width wraps", wraps, 0},
        {"no extra image", mode3, 2 * 36 * 2},
        {"shorter than a header", RvkScan{}, -1},
    };
    for (const Case& c : cases) {
        // Loading a valid file first shows that a refusal empties the document but leaves its
        // header as it was.
        LoadSmallQel();
        const ScanHeader previous = m_doc.m_header;
        std::vector<unsigned char> bytes = RvkBytes(c.scan);
        bytes.resize(c.cut < 0 ? 300 : bytes.size() - c.cut);
        ASSERT_TRUE(Open(m_dir.Write("bad.rvk", bytes))) << c.what;
        ExpectRefusedAndEmpty(c.what);
        EXPECT_EQ(m_doc.m_header.Encode(), previous.Encode()) << c.what;
        EXPECT_EQ(m_doc.GetTitle(), "bad.rvk");
    }
}

// The last byte belongs to the final projection of repeat 2, block 3, so repeat 2, block 2 (from
// projection 12) is whole and loads, while block 3 is refused.
TEST_F(RvkReader, ATruncatedFileStillLoadsABlockItHolds) {
    const RvkScan s;
    std::vector<unsigned char> bytes = RvkBytes(s);
    bytes.resize(bytes.size() - 1);
    const std::string path = m_dir.Write("cut.rvk", bytes);
    Answer("2", "2");
    ASSERT_TRUE(Open(path));
    ExpectBlock(s, 4 * s.projections, 6.0f);
    Answer("2", "3");
    ASSERT_TRUE(Open(path));
    ExpectRefusedAndEmpty("last block");
}

TEST_F(RvkReader, AFileThatShrinksDuringTheLoadIsAFailedOpen) {
    const std::string path = Write(RvkScan{});
    platform::test::QueueDialogDriver([path](CDialog& d) {
        // The file shrinks while the dialog is open, to 512 bytes plus three images of 144 bytes,
        // so the projections read after OK are gone; Open then fails, the document is emptied and
        // the title goes back to the default.
        QFile::resize(QString::fromStdString(path), 512 + 3 * 2 * 36 * 2);
        d.ClickButton(IDOK);
    });
    EXPECT_FALSE(Open(path));
    ASSERT_EQ(Boxes().size(), 1u);
    // rfind from position 0 checks that the text starts with this prefix.
    EXPECT_EQ(Boxes()[0].text.rfind("Failed to open document.", 0), 0u);
    EXPECT_TRUE(m_doc.m_bEmpty);
    EXPECT_EQ(m_doc.GetVolume(), nullptr);
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
}

TEST_F(RvkReader, GeneratedSamplesLoadWithTheOpenBeamNear240) {
    // The generator is built beside the tests when the environment does not name it.
    const char* named = std::getenv("QUARVEL_SAMPLE");
    const QString sample =
        named ? QString::fromLocal8Bit(named)
              : QCoreApplication::applicationDirPath() + "/../tools/quarvel-sample";
    const QStringList variants[] = {
        {"--header-version", "5", "--repeats", "2", "--blocks", "2"},
        {"--header-version", "4", "--repeats", "3", "--scan-mode", "3"},
    };
    for (const QStringList& options : variants) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const std::string prefix = m_dir.Path("sample");
        QStringList args = {"--size", "96", "40", "8", "--projections", "6", "--only", "rvk"};
        args << options << QString::fromStdString(prefix);
        // QProcess::execute returns the exit code, or -2 when the generator cannot start and -1
        // when it crashes, so all of these fail here.
        ASSERT_EQ(QProcess::execute(sample, args), 0);
        ASSERT_TRUE(Open(prefix + ".rvk"));
        ASSERT_FALSE(m_doc.m_bEmpty);
        EXPECT_EQ(m_doc.m_header.xSize, 96);
        EXPECT_EQ(m_doc.m_header.ySize, 8);
        EXPECT_EQ(m_doc.m_header.zSize, 6);
        unsigned char*** v = m_doc.GetVolume();
        for (int k = 0; k < 6; ++k) {
            // In each of the six projections, column 0 of row 4 must be within 8 of 240, and
            // column 48 must be more than 60 below it.
            EXPECT_NEAR(v[k][4][0], 240, 8) << k;         // air at the edge
            EXPECT_LT(v[k][4][48], v[k][4][0] - 60) << k; // the specimen's middle
        }
    }
}

TEST_F(RvkReader, ALargeBlockLoadsOnThreadsLikeASmallOne) {
    RvkScan s;
    s.width = 448; // 512 x 128 x 72: 4.5 MiB of voxels
    s.height = 128;
    s.projections = 72;
    s.blocks = 2;
    s.repeats = 1;
    s.scanMode = 3; // window at column 0: mean (2 * 104 + 30 * 40) / 32 = 44
    // No answer is queued and no box appears; the voxels expected start at projection 72, the last
    // of the two blocks of the only repeat, which is the choice Cancel gives.
    ASSERT_TRUE(Open(Write(s)));
    EXPECT_TRUE(Boxes().empty());
    ExpectBlock(s, s.projections, 240.0f / 44.0f);
}
